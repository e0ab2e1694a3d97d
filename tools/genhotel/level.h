#pragma once
// Builds a template tree of engine components (MeshRenderer, BoxCollider, Light) for generated
// levels and props. Groups sit at the origin, so a child's position is its world position
// unless it belongs to a placed or turned object.
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tools/genhotel/materials.h"
#include "tools/genhotel/meshes.h"

namespace genhotel {

struct Obj {
  std::string name;
  dw::Vec3 position{0, 0, 0};
  float yaw = 0;   // degrees about +Y
  float roll = 0;  // degrees about +Z (tilted boards)
  dw::Vec3 scale{1, 1, 1};
  bool active = true;
  std::string templatePath;  // set: this node places another template
  std::vector<nlohmann::json> components;
  std::vector<std::unique_ptr<Obj>> children;

  Obj* Add(const std::string& childName);
  [[nodiscard]] nlohmann::json ToJson() const;
};

class LevelBuilder {
 public:
  LevelBuilder(MeshLibrary& meshes, std::vector<MaterialDef> materials);

  // Architecture: an axis-aligned box between two corners (world = parent space), textured at
  // the material's real size; solid ones get a BoxCollider of the same size.
  Obj* Box(Obj* parent, const std::string& name, dw::Vec3 lo, dw::Vec3 hi, const std::string& material, bool solid = true);
  // A prop part: a unit shape ("Box", "Cylinder", "Sphere", "Quad") scaled to `size`.
  Obj* Part(Obj* parent, const std::string& name, dw::Vec3 center, dw::Vec3 size, const std::string& material,
            bool solid, const std::string& shape = "Box", float yaw = 0);
  Obj* PointLight(Obj* parent, const std::string& name, dw::Vec3 position, dw::Color color, float intensity, float range);
  Obj* Place(Obj* parent, const std::string& name, const std::string& templatePath, dw::Vec3 position, float yaw);

  // A material name that is not in the table is a generator bug; it is reported once here.
  [[nodiscard]] const std::vector<std::string>& Errors() const { return errors_; }
  [[nodiscard]] const std::vector<MaterialDef>& Materials() const { return materials_; }

 private:
  const MaterialDef* Find(const std::string& material);
  std::string MeshFor(const std::string& shape);
  MeshLibrary& meshes_;
  std::vector<MaterialDef> materials_;
  std::map<std::string, size_t> index_;
  std::vector<std::string> errors_;
};

// Yaw that turns an object's front (-Z, as props and signs are modelled) towards `dir`.
float FacingYaw(const dw::Vec3& dir);

// Rotates `local` by `yaw` degrees about +Y (a positive yaw turns +Z towards +X).
dw::Vec3 Yaw(const dw::Vec3& local, float yaw);

}  // namespace genhotel

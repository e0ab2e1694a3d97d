/*
 * Builds the object tree of a level in memory and turns it into JSON. The LevelBuilder calls add a
 * child to the parent they are given and return a raw pointer, which the parent's children list
 * owns. Mesh paths come from the shared MeshLibrary, which also remembers which meshes to write
 * later. An unknown material or shape name does not stop the build: a message goes into errors_,
 * so read Errors() once building is done.
 */
#include "tools/genhotel/level.h"

#include <cmath>

#include "tools/genhotel/json_out.h"

namespace genhotel {

using dw::Vec3;

// The pointer stays valid while more children are added, because the list moves only its
// unique_ptrs, not the objects.
Obj* Obj::Add(const std::string& childName) {
  children.push_back(std::make_unique<Obj>());
  children.back()->name = childName;
  return children.back().get();
}

// Recurses through the children and leaves out fields that hold their defaults, so a plain group
// comes out as a name and its children.
nlohmann::json Obj::ToJson() const {
  nlohmann::json j;
  j["name"] = name;
  if (!templatePath.empty()) j["template"] = templatePath;
  if (!active) j["active"] = false;
  if (position != Vec3(0)) j["position"] = J(position);
  if (std::abs(yaw) > 1e-4f || std::abs(roll) > 1e-4f) j["rotation"] = {0, Round(yaw), Round(roll)};
  if (scale != Vec3(1)) j["scale"] = J(scale);
  if (!components.empty()) j["components"] = components;
  if (!children.empty()) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& c : children) list.push_back(c->ToJson());
    j["children"] = std::move(list);
  }
  return j;
}

// Both parts are negated because the front is -Z: dir (1, 0, 0) gives -90 degrees, and Yaw turns
// (0, 0, -1) by -90 into (1, 0, 0).
float FacingYaw(const Vec3& dir) { return glm::degrees(std::atan2(-dir.x, -dir.z)); }

Vec3 Yaw(const Vec3& local, float yaw) {
  const float r = glm::radians(yaw), c = std::cos(r), s = std::sin(r);
  return {local.x * c + local.z * s, local.y, -local.x * s + local.z * c};
}

LevelBuilder::LevelBuilder(MeshLibrary& meshes, std::vector<MaterialDef> materials)
    : meshes_(meshes), materials_(std::move(materials)) {
  for (size_t i = 0; i < materials_.size(); ++i) index_[materials_[i].name] = i;
}

// Null means no entry, which Box treats like a material without tiling.
const MaterialDef* LevelBuilder::Find(const std::string& material) {
  auto it = index_.find(material);
  if (it != index_.end()) return &materials_[it->second];
  errors_.push_back("unknown material '" + material + "'");
  return nullptr;
}

std::string LevelBuilder::MeshFor(const std::string& shape) {
  if (shape == "Cylinder") return meshes_.Cylinder();
  if (shape == "Sphere") return meshes_.Sphere();
  if (shape == "Quad") return meshes_.Quad();
  if (shape != "Box") errors_.push_back("unknown shape '" + shape + "'");
  return meshes_.UnitBox();
}

// A tiled material gets a mesh of the real size and leaves scale at 1, so its collider needs an
// explicit size; otherwise a unit box is scaled.
Obj* LevelBuilder::Box(Obj* parent, const std::string& name, Vec3 lo, Vec3 hi, const std::string& material, bool solid) {
  const MaterialDef* m = Find(material);
  // The corners may come in either order, and the size is rounded to whole centimetres just as
  // TiledBox does.
  const Vec3 size = MeshLibrary::Quantize(glm::abs(hi - lo));
  Obj* o = parent->Add(name);
  o->position = (lo + hi) * 0.5f;
  const std::string mesh = m && m->tile > 0 ? meshes_.TiledBox(size, m->tile) : meshes_.UnitBox();
  if (!(m && m->tile > 0)) o->scale = size;
  o->components.push_back({{"type", "MeshRenderer"}, {"mesh", mesh}, {"materials", {MaterialPath(material)}}});
  if (solid) {
    if (m && m->tile > 0) o->components.push_back({{"type", "BoxCollider"}, {"size", J(size)}});
    else o->components.push_back({{"type", "BoxCollider"}});
  }
  return o;
}

Obj* LevelBuilder::Part(Obj* parent, const std::string& name, Vec3 center, Vec3 size, const std::string& material,
                        bool solid, const std::string& shape, float yaw) {
  // Called only to record an unknown name; the tile size plays no part here.
  Find(material);
  Obj* o = parent->Add(name);
  o->position = center;
  o->yaw = yaw;
  o->scale = size;  // millimetres in the file; small trims need finer steps than wall meshes
  o->components.push_back({{"type", "MeshRenderer"}, {"mesh", MeshFor(shape)}, {"materials", {MaterialPath(material)}}});
  if (solid) o->components.push_back({{"type", "BoxCollider"}});
  return o;
}

Obj* LevelBuilder::PointLight(Obj* parent, const std::string& name, Vec3 position, dw::Color color, float intensity,
                              float range) {
  Obj* o = parent->Add(name);
  o->position = position;
  // Light's own "type" field cannot be given in a template (the key names the component); the
  // default is a point light.
  o->components.push_back({{"type", "Light"},
                           {"color", {Round(color.r), Round(color.g), Round(color.b), 1}},
                           {"intensity", Round(intensity)},
                           {"range", Round(range)}});
  return o;
}

Obj* LevelBuilder::Place(Obj* parent, const std::string& name, const std::string& templatePath, Vec3 position, float yaw) {
  Obj* o = parent->Add(name);
  o->templatePath = templatePath;
  o->position = position;
  o->yaw = yaw;
  return o;
}

}  // namespace genhotel

#pragma once
// The level's meshes, written as small glTF files. Architecture uses boxes whose texture
// coordinates repeat once per `tile` metres, so wallpaper, carpet and planks keep their real
// size on any wall or floor; props use unit shapes scaled by their object.
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh_data.h"

namespace genhotel {

using MeshBuf = dw::MeshData;

// Engine space (left-handed, +Y up); triangles wound as the engine expects.
MeshBuf MakeBox(const dw::Vec3& size, float tile);  // tile <= 0: uv 0..1 on every face
MeshBuf MakeCylinder(int segments);                 // 1 m across, 1 m tall, centred
MeshBuf MakeSphere(int segments, int rings);        // 1 m across
MeshBuf MakeQuad();                                 // 1 x 1 m facing -Z (reads right seen along +Z)

// Binary glTF 2.0 (.glb) of the mesh; X is mirrored into the file's right-handed space so
// the engine's loader gets back exactly `m`.
std::string GlbBytes(const MeshBuf& m, const std::string& name);

class MeshLibrary {
 public:
  explicit MeshLibrary(std::string folder) : folder_(std::move(folder)) {}
  // Resource paths; the mesh is written by WriteAll.
  std::string TiledBox(const dw::Vec3& size, float tile);
  std::string UnitBox() { return Named("Box"); }
  std::string Cylinder() { return Named("Cylinder"); }
  std::string Sphere() { return Named("Sphere"); }
  std::string Quad() { return Named("Quad"); }
  // Rounds a size the way TiledBox names it (centimetres), so colliders match the mesh.
  static dw::Vec3 Quantize(const dw::Vec3& size);

  bool WriteAll(const std::string& contentDir) const;
  [[nodiscard]] size_t Count() const { return tiled_.size() + named_.size(); }

 private:
  std::string Named(const std::string& name);
  std::string folder_;
  std::map<std::string, std::pair<dw::Vec3, float>> tiled_;  // path -> size, tile
  std::map<std::string, std::string> named_;                 // path -> kind
};

}  // namespace genhotel

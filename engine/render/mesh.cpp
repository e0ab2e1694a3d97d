/*
 * Completes a mesh once its raw data is filled in, and supplies the built-in shapes. Finish needs
 * positions and indices in place, since it derives normals, the default sub-mesh and the bounds
 * from them. Primitive builds a shape on first request, runs Finish on it and keeps it, so later
 * callers share one mesh.
 */
#include "engine/render/mesh.h"

#include <map>
#include <mutex>

namespace dw {

void Mesh::Finish() {
  MeshData& d = data;
  if (d.normals.size() != d.positions.size()) {
    // Area-weighted vertex normals; winding is counter-clockwise from outside (left-handed).
    d.normals.assign(d.positions.size(), Vec3(0));
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
      const Vec3 a = d.positions[d.indices[i]], b = d.positions[d.indices[i + 1]], c = d.positions[d.indices[i + 2]];
      // The length of this product is twice the triangle's area, which gives the weighting; c - a
      // comes first so that it points outward.
      const Vec3 n = glm::cross(c - a, b - a);
      for (int k = 0; k < 3; ++k) d.normals[d.indices[i + k]] += n;
    }
    // Unused vertices and cancelling triangles leave a sum near zero that cannot be normalised, so
    // they get +Y.
    for (Vec3& n : d.normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3(0, 1, 0);
  }
  if (d.uvs.size() != d.positions.size()) d.uvs.assign(d.positions.size(), Vec2(0));
  if (subMeshes.empty()) subMeshes.push_back({0, static_cast<std::uint32_t>(d.indices.size())});
  if (d.positions.empty()) {
    boundsMin = boundsMax = Vec3(0);
    return;
  }
  boundsMin = boundsMax = d.positions[0];
  for (const Vec3& p : d.positions) {
    boundsMin = glm::min(boundsMin, p);
    boundsMax = glm::max(boundsMax, p);
  }
}

std::shared_ptr<const Mesh> Mesh::Primitive(std::string_view path) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> made;
  // Held through the build as well, so two threads asking for one path get the same mesh.
  std::lock_guard lock(mutex);
  if (auto it = made.find(path); it != made.end()) return it->second;
  MeshData (*make)() = nullptr;
  // The lambdas supply the default arguments, which a plain function pointer would lose.
  if (path == "Primitives/Cube") make = [] { return MakeCubeData(); };
  else if (path == "Primitives/Sphere") make = [] { return MakeSphereData(); };
  else if (path == "Primitives/Capsule") make = [] { return MakeCapsuleData(); };
  else if (path == "Primitives/Cylinder") make = [] { return MakeCylinderData(); };
  else if (path == "Primitives/Plane") make = [] { return MakePlaneData(); };
  else if (path == "Primitives/Quad") make = [] { return MakeQuadData(); };
  if (!make) return nullptr;
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::string(path);
  mesh->data = make();
  mesh->Finish();
  made.emplace(std::string(path), mesh);
  return mesh;
}

}  // namespace dw

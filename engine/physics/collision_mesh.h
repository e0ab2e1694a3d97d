#pragma once
// The "collisionmesh" resource: triangles for a MeshCollider, read from .json
//   { "positions": [[x, y, z], ...] or [x, y, z, x, y, z, ...], "indices": [0, 1, 2, ...] }
// Indices come three per triangle and must name existing positions.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

#include "engine/core/mesh_data.h"

namespace dw {

struct CollisionMesh {
  static constexpr const char* kResourceKind = "collisionmesh";
  MeshData data;
};

// nullptr and `error` ("file: field: what") when the data is unusable.
std::shared_ptr<const CollisionMesh> ParseCollisionMesh(const nlohmann::json& json, const std::string& file,
                                                        std::string& error);
// Registers the .json loader for CollisionMesh with Resources.
void RegisterCollisionMeshLoader();

}  // namespace dw

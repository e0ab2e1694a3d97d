#pragma once
// Triangle geometry on the CPU: what a mesh collider and the navmesh builder consume.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace dw {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;               // may be empty
  std::vector<Vec2> uvs;                   // may be empty
  std::vector<std::uint32_t> indices;      // three per triangle, counter-clockwise seen from outside
};

}  // namespace dw

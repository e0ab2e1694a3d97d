#pragma once
// Small steps for building MeshData in code: the engine's primitives and the level generator.
#include <utility>

#include "engine/core/mesh_data.h"

namespace dw {

inline void AddVertex(MeshData& d, Vec3 p, Vec3 n, Vec2 uv) {
  d.positions.push_back(p);
  d.normals.push_back(n);
  d.uvs.push_back(uv);
}

// Two triangles over a quad whose corners are vertex indices, in order round it.
inline void AddQuad(MeshData& d, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t e) {
  d.indices.insert(d.indices.end(), {a, b, c, a, c, e});
}

// Makes every triangle counter-clockwise seen from the side its vertex normals face. In this
// left-handed space that is cross(b - a, c - a) pointing against the normals.
inline void OrientTriangles(MeshData& d) {
  for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
    const Vec3 a = d.positions[d.indices[i]], b = d.positions[d.indices[i + 1]], c = d.positions[d.indices[i + 2]];
    const Vec3 n = d.normals[d.indices[i]] + d.normals[d.indices[i + 1]] + d.normals[d.indices[i + 2]];
    if (glm::dot(glm::cross(b - a, c - a), n) > 0) std::swap(d.indices[i + 1], d.indices[i + 2]);
  }
}

}  // namespace dw

#pragma once
// World-space triangles of the scene's static collision, for building navigation meshes.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/layers.h"

namespace dw {

class Scene;

// Appends the triangles of every active, enabled, non-trigger collider on a layer in
// `layerMask` that has no attached non-kinematic rigid body (controllers are left out):
// boxes exactly, spheres and capsules as coarse polyhedra, meshes as they are. `tris` gets three
// indices into `verts` per triangle. Box, sphere and capsule triangles are wound so that
// cross(v1 - v0, v2 - v0) points out of the solid; mesh triangles keep the mesh's order.
void CollectStaticCollisionTriangles(Scene& scene, std::vector<Vec3>& verts, std::vector<int>& tris,
                                     std::uint32_t layerMask = Layers::kAll);

}  // namespace dw

/*
 * Answers which material a slot uses and where the mesh lies in the world, and enters each new
 * renderer in its scene's static batches. Both bounds are worked out on every call from the mesh's
 * local box and the object's transform, so no cached bounds here need refreshing after a move.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/object/transform.h"
#include "engine/object/scene.h"
#include "engine/reflect/registry.h"
#include "engine/render/static_batch.h"

namespace dw {

void MeshRenderer::SetMaterial(int slot, std::shared_ptr<const Material> material) {
  if (slot < 0) return;
  // Slot 2 on an empty list makes three entries, the first two nullptr.
  if (materials.size() <= static_cast<size_t>(slot)) materials.resize(static_cast<size_t>(slot) + 1);
  materials[static_cast<size_t>(slot)] = std::move(material);
}

std::shared_ptr<const Material> MeshRenderer::MaterialAt(int slot) const {
  if (materials.empty() || slot < 0) return nullptr;
  // An empty slot inside the list gives nullptr; only slots past the end fall back to the last
  // entry.
  if (static_cast<size_t>(slot) < materials.size()) return materials[static_cast<size_t>(slot)];
  return materials.back();
}

// SkinnedMeshRenderer inherits this, so it is added too.
void MeshRenderer::OnCreate() { GetScene().System<StaticBatches>().Add(*this); }

Vec4 MeshRenderer::WorldBoundingSphere() const {
  if (!mesh) return {GetTransform().Position(), 0};
  const Mat4 m = GetTransform().LocalToWorld();
  const Vec3 centre = Vec3(m * Vec4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1));
  const Vec3 half = (mesh->boundsMax - mesh->boundsMin) * 0.5f;
  // The longest axis sets the radius: a 1 m cube scaled by (1, 2, 1) gets 0.866 * 2 = 1.73.
  const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
  return {centre, glm::length(half) * scale};
}

void MeshRenderer::WorldBounds(Vec3& min, Vec3& max) const {
  const Mat4& m = GetTransform().LocalToWorld();
  if (!mesh) {
    min = max = Vec3(m[3]);
    return;
  }
  const Vec3 centre = Vec3(m * Vec4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1));
  const Vec3 half = (mesh->boundsMax - mesh->boundsMin) * 0.5f;
  Vec3 extent(0);
  // A 1 m cube turned 45 degrees about Y reaches 0.5 * 0.707 + 0.5 * 0.707 = 0.707 along X.
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(Vec3(m[axis])) * half[axis];
  min = centre - extent;
  max = centre + extent;
}

void RegisterMeshRenderers() {
  ComponentRegistry::Get()
      .Register<MeshRenderer>("MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh)
      .Field("materials", &MeshRenderer::materials);
  ComponentRegistry::Get()
      .Register<SkinnedMeshRenderer>("SkinnedMeshRenderer")
      .Field("mesh", &SkinnedMeshRenderer::mesh)
      .Field("materials", &SkinnedMeshRenderer::materials);
}

}  // namespace dw

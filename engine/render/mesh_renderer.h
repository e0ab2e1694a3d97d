#pragma once
// Draws a mesh with one material per sub-mesh (material slot). A slot without a material
// uses the last material given, or a plain grey one when the list is empty.
// Renderers that stay put are merged with their neighbours when drawn (engine/render/static_batch.h).
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/animation/pose_sink.h"
#include "engine/object/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace dw {

class MeshRenderer : public Component {
 public:
  std::shared_ptr<const Mesh> mesh;
  std::vector<std::shared_ptr<const Material>> materials;

  // Puts `material` in one slot (the list grows as needed; nullptr empties a slot).
  void SetMaterial(int slot, std::shared_ptr<const Material> material);
  void SetMaterials(std::vector<std::shared_ptr<const Material>> list) { materials = std::move(list); }
  [[nodiscard]] std::shared_ptr<const Material> MaterialAt(int slot) const;
  // World-space bounding sphere (centre, radius); radius 0 without a mesh.
  [[nodiscard]] Vec4 WorldBoundingSphere() const;
  // World-space box around the mesh's bounds (empty at the position without a mesh).
  void WorldBounds(Vec3& min, Vec3& max) const;

  void OnCreate() override;  // lists itself in the scene's StaticBatches
};

// A mesh bent by a skeleton. The animation module writes the bone palette every frame:
// palette[i] = jointModel[i] * skin.inverseBindMatrices[i] (glTF's formula), i.e. it
// maps a bind-pose vertex to this object's local space. Without a palette the bind pose is drawn.
class SkinnedMeshRenderer : public MeshRenderer, public PoseSink {
 public:
  void SetBonePalette(const std::vector<Mat4>& palette) override { palette_ = palette; }
  // The last pose given, else the mesh's rest pose.
  [[nodiscard]] const std::vector<Mat4>& BonePalette() const {
    return palette_.empty() && mesh ? mesh->skin.restPalette : palette_;
  }

 private:
  std::vector<Mat4> palette_;
};

void RegisterMeshRenderers();

}  // namespace dw

/*
 * Uploads a batch cell's merged mesh with a member index per vertex, and stores the GPU copy in
 * the cell so that later calls by the same owner reuse it.
 */
#include "engine/render/gl/gl_batch.h"

#include "engine/render/gl/gl_shaders.h"
#include "engine/render/mesh.h"

namespace dw::gl {

GpuBatch::GpuBatch(const Maker& o, const BatchCell& cell) : GpuVertexArray(o) {
  const MeshData& d = cell.mesh->data;
  const size_t n = d.positions.size();
  const size_t posBytes = n * sizeof(Vec3), uvBytes = n * sizeof(Vec2), memberBytes = n * sizeof(float);
  Begin(2 * posBytes + uvBytes + memberBytes);
  // The cell builds every array at the vertex count.
  Attribute(kPosition, 3, d.positions.data(), posBytes);
  Attribute(kNormal, 3, d.normals.data(), posBytes);
  Attribute(kUv, 2, d.uvs.data(), uvBytes);
  Attribute(kMember, 1, cell.vertexMember.data(), memberBytes);
  Indices(d.indices);
}

GpuBatch& EnsureBatch(const Maker& o, const BatchCell& cell) {
  auto* existing = dynamic_cast<GpuBatch*>(cell.gpu.resource.get());
  // An empty slot, another resource type or another owner's copy all lead to a new upload that
  // replaces what the cell held.
  if (existing && existing->Owner() == o.id) return *existing;
  auto made = std::make_shared<GpuBatch>(o, cell);
  GpuBatch& ref = *made;
  cell.gpu.resource = std::move(made);
  return ref;
}

}  // namespace dw::gl

#include "engine/render/gl/gl_batch.h"

#include "engine/render/gl/gl_shaders.h"
#include "engine/render/mesh.h"

namespace dw::gl {

GpuBatch::GpuBatch(const Maker& o, const BatchCell& cell) : GpuObject(o) {
  const MeshData& d = cell.mesh->data;
  const size_t n = d.positions.size();
  const size_t posBytes = n * sizeof(Vec3), uvBytes = n * sizeof(Vec2), memberBytes = n * sizeof(float);
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(2 * posBytes + uvBytes + memberBytes), nullptr, GL_STATIC_DRAW);
  size_t offset = 0;
  const auto put = [&](GLuint slot, int comps, const void* data, size_t bytes) {
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, comps, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
    offset += bytes;
  };
  // The cell builds every array at the vertex count.
  put(kPosition, 3, d.positions.data(), posBytes);
  put(kNormal, 3, d.normals.data(), posBytes);
  put(kUv, 2, d.uvs.data(), uvBytes);
  put(kMember, 1, cell.vertexMember.data(), memberBytes);
  glGenBuffers(1, &ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)), d.indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  if (o.uploads) ++*o.uploads;
}

GpuBatch::~GpuBatch() {
  if (!ContextAlive()) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ebo);
}

GpuBatch& EnsureBatch(const Maker& o, const BatchCell& cell) {
  auto* existing = dynamic_cast<GpuBatch*>(cell.gpu.resource.get());
  if (existing && existing->Owner() == o.id) return *existing;
  auto made = std::make_shared<GpuBatch>(o, cell);
  GpuBatch& ref = *made;
  cell.gpu.resource = std::move(made);
  return ref;
}

}  // namespace dw::gl

/*
 * Collects per-instance matrices and light lists on the CPU, sends them to one GL buffer and
 * points vertex attributes at them. For each camera the order is Clear, Add for every instance,
 * Upload, then Point before a draw that starts at a given instance.
 */
#include "engine/render/gl/gl_instances.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <cstring>

namespace dw::gl {

bool InstanceBuffer::Init() {
  glGenBuffers(1, &buffer_);
  return buffer_ != 0;
}

void InstanceBuffer::Release() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
}

// The light list starts as zeros, which name light 0 and not an empty list, so the caller must
// fill it. It must do so before the next Add, which may move the array and invalidate the
// reference.
InstanceData& InstanceBuffer::Add(const Mat4& model) {
  InstanceData& d = data_.emplace_back();
  std::memcpy(d.model, glm::value_ptr(model), sizeof d.model);
  // Computed as for a single draw's uniform, so both light the same.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  std::memcpy(d.normal, glm::value_ptr(normal), sizeof d.normal);
  return d;
}

void InstanceBuffer::Upload() {
  if (data_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // A new store each camera: the driver never waits for the previous draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(InstanceData)), data_.data(), GL_STREAM_DRAW);
}

void InstanceBuffer::Point(int first) const {
  constexpr GLsizei stride = sizeof(InstanceData);
  const size_t base = static_cast<size_t>(first) * sizeof(InstanceData);
  const auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  // glVertexAttribPointer records the buffer bound at the time of the call, so this bind has to
  // precede the attribute setup.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // A matrix attribute takes one slot per column; divisor 1 advances it once per instance instead
  // of once per vertex.
  for (GLuint c = 0; c < 4; ++c) {
    const GLuint slot = kInstanceModel + c;
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, model) + c * 4 * sizeof(float)));
    glVertexAttribDivisor(slot, 1);
  }
  for (GLuint c = 0; c < 3; ++c) {
    const GLuint slot = kInstanceNormal + c;
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, normal) + c * 3 * sizeof(float)));
    glVertexAttribDivisor(slot, 1);
  }
  for (GLuint c = 0; c < 2; ++c) {
    const GLuint slot = kInstanceLights + c;
    glEnableVertexAttribArray(slot);
    // The integer variant hands the indices to the shader as integers, keeping -1 intact; the
    // plain call would convert them to floats.
    glVertexAttribIPointer(slot, 4, GL_BYTE, stride, at(offsetof(InstanceData, lights) + c * 4));
    glVertexAttribDivisor(slot, 1);
  }
}

}  // namespace dw::gl

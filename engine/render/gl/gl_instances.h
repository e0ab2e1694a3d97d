#pragma once
// Private to the GL renderer: the per-instance data of one camera's instanced draws. Each
// instance carries its model and normal matrices and up to eight indices into the scene's local
// lights (-1 ends the list), so copies of a mesh are lit exactly as if drawn one by one.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/gl_shaders.h"

namespace dw::gl {

struct InstanceData {
  float model[16];
  float normal[9];
  std::int8_t lights[kMaxLights];
};
static_assert(kSceneLights <= 128, "light indices are stored as signed bytes");

class InstanceBuffer {
 public:
  bool Init();
  void Release();

  // Forgets the previous camera's instances.
  void Clear() { data_.clear(); }
  // Adds an instance with its matrices; the caller fills in its light list.
  InstanceData& Add(const Mat4& model);
  [[nodiscard]] int Count() const { return static_cast<int>(data_.size()); }
  // Sends this camera's instances to the GPU; call after the last Add.
  void Upload();
  // Points the bound vertex array's instance attributes at the instances from `first` on.
  void Point(int first) const;

 private:
  std::vector<InstanceData> data_;
  GLuint buffer_ = 0;
};

}  // namespace dw::gl

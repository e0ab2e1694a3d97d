#pragma once
// Private to the GL renderer: GPU copies of static batch cells and the buffers that light them.
#include <epoxy/gl.h>

#include "engine/render/gl/gl_objects.h"
#include "engine/render/static_batch.h"

namespace dw::gl {

// A cell's merged mesh with the member index of every vertex (attribute kMember).
class GpuBatch final : public GpuVertexArray {
 public:
  GpuBatch(const Maker& o, const BatchCell& cell);
};

// The cell's GPU copy made by this owner; made again after the cell was rebuilt. The cell must
// have a mesh.
GpuBatch& EnsureBatch(const Maker& o, const BatchCell& cell);

}  // namespace dw::gl

#pragma once
// GPU-side copy of a CPU resource (mesh, texture, render target), made lazily by the renderer
// that draws it. Game code never sees what is inside; the slot only keeps it alive with the
// resource and lets the renderer tell its own uploads from another renderer's.
#include <cstdint>
#include <memory>
#include <vector>

namespace dw {

class GpuResource {
 public:
  virtual ~GpuResource() = default;
  // Renderer instance that made this copy (a renderer re-uploads anything made by another).
  [[nodiscard]] virtual std::uint64_t Owner() const = 0;
  // Pixels of a render target, rows top to bottom, RGBA8; false when not readable.
  virtual bool ReadRgba(std::vector<std::uint8_t>& /*out*/) const { return false; }
};

// Held by resources that are otherwise immutable once loaded: rendering fills it in.
struct GpuSlot {
  std::shared_ptr<GpuResource> resource;
};

}  // namespace dw

/*
 * Holds a clamped size and a name, and copies the picture out of the GPU slot into an Image2D as
 * four bytes per pixel.
 */
#include "engine/render/render_texture.h"

#include <algorithm>

namespace dw {

RenderTexture::RenderTexture(int width, int height, std::string name)
    : width_(std::clamp(width, 1, kMaxSize)), height_(std::clamp(height, 1, kMaxSize)), name_(std::move(name)) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
  return std::make_shared<RenderTexture>(width, height, std::move(name));
}

std::shared_ptr<Image2D> RenderTexture::ReadPixels(bool opaque) const {
  auto image = std::make_shared<Image2D>();
  ReadPixelsInto(*image, opaque);
  return image;
}

void RenderTexture::ReadPixelsInto(Image2D& out, bool opaque) const {
  out.width = width_;
  out.height = height_;
  const size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  // No GPU copy, a failed read or a wrong byte count (256 x 256 needs 262144) all give zeroes.
  if (!gpu.resource || !gpu.resource->ReadRgba(out.rgba) || out.rgba.size() != bytes) out.rgba.assign(bytes, 0);
  // Runs after the fallback, so that black is opaque too.
  if (opaque)
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  ++out.version;
}

}  // namespace dw

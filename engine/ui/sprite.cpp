/*
 * Builds sprites either by decoding an image file into RGBA pixels or by wrapping an image that
 * already exists.
 */
#include "engine/ui/sprite.h"

#include <stb_image.h>

#include <cstring>

#include "engine/core/log.h"

namespace dw {

std::shared_ptr<const Sprite> Sprite::LoadFile(const std::string& filePath, const std::string& resourcePath) {
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes stb_image expand each pixel to RGBA, whatever the file stores; the
  // size and copy below rely on that.
  unsigned char* pixels = stbi_load(filePath.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    LogError("sprite '{}' ({}): cannot decode the image: {}", resourcePath, filePath, stbi_failure_reason());
    return nullptr;
  }
  auto image = std::make_shared<Image2D>();
  image->width = w;
  image->height = h;
  image->rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  std::memcpy(image->rgba.data(), pixels, image->rgba.size());
  stbi_image_free(pixels);
  auto sprite = std::make_shared<Sprite>();
  sprite->image = std::move(image);
  sprite->path = resourcePath;
  return sprite;
}

// Shares the image without copying pixels and leaves the path empty; null in gives null out.
std::shared_ptr<const Sprite> Sprite::FromImage(std::shared_ptr<const Image2D> image) {
  if (!image) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->image = std::move(image);
  return sprite;
}

}  // namespace dw

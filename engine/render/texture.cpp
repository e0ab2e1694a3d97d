#include "engine/render/texture.h"

#include <stb_image.h>

#include <cstring>

namespace dw {
namespace {

std::shared_ptr<Texture> FromStb(unsigned char* pixels, int w, int h, const std::string& label, std::string* error) {
  if (!pixels) {
    if (error) *error = label + ": cannot decode image (" + (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")";
    return nullptr;
  }
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  return t;
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file, std::string* error) {
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 4);
  return FromStb(pixels, w, h, file, error);
}

std::shared_ptr<Texture> Texture::Decode(const std::uint8_t* bytes, size_t size, const std::string& label,
                                         std::string* error) {
  if (!bytes || size == 0 || size > 0x7fffffff) {
    if (error) *error = label + ": empty image data";
    return nullptr;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
  return FromStb(pixels, w, h, label, error);
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint32_t rgbaPacked) {
  auto t = std::make_shared<Texture>();
  t->width = std::max(width, 1);
  t->height = std::max(height, 1);
  t->rgba.resize(static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4);
  const std::uint8_t px[4] = {static_cast<std::uint8_t>(rgbaPacked >> 24), static_cast<std::uint8_t>(rgbaPacked >> 16),
                              static_cast<std::uint8_t>(rgbaPacked >> 8), static_cast<std::uint8_t>(rgbaPacked)};
  for (size_t i = 0; i < t->rgba.size(); i += 4) std::memcpy(&t->rgba[i], px, 4);
  return t;
}

}  // namespace dw

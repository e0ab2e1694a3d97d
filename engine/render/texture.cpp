#include "engine/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace dw {
namespace {

constexpr int kMaxSide = 16384;  // what GL ES 3 devices may refuse past; also bounds a lying header

std::string Reason() { return stbi_failure_reason() ? stbi_failure_reason() : "unknown"; }

bool CheckHeader(bool ok, int w, int h, const std::string& label, std::string* error) {
  if (!ok) {
    if (error) *error = label + ": cannot decode image (" + Reason() + ")";
    return false;
  }
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
    if (error)
      *error = label + ": image is " + std::to_string(w) + " x " + std::to_string(h) + " pixels (1.." +
               std::to_string(kMaxSide) + " a side)";
    return false;
  }
  return true;
}

}  // namespace

int Texture::Width() const {
  std::lock_guard lock(mutex_);
  return width_;
}

int Texture::Height() const {
  std::lock_guard lock(mutex_);
  return height_;
}

bool Texture::Decoded() const {
  std::lock_guard lock(mutex_);
  return decoded_;
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
  std::lock_guard lock(mutex_);
  if (!decoded_) DecodeLocked();
  return rgba_;
}

void Texture::DecodeLocked() const {
  decoded_ = true;
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = encoded_.empty()
                              ? stbi_load(source_.c_str(), &w, &h, &n, 4)
                              : stbi_load_from_memory(encoded_.data(), static_cast<int>(encoded_.size()), &w, &h, &n, 4);
  if (pixels && w > 0 && h > 0) {
    width_ = w;
    height_ = h;
    rgba_.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return;
  }
  if (pixels) stbi_image_free(pixels);
  LogError("{}: cannot decode image ({}); drawn as a magenta placeholder", source_, Reason());
  width_ = height_ = 1;
  rgba_ = {255, 0, 255, 255};
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file, std::string* error) {
  int w = 0, h = 0, n = 0;
  const bool read = stbi_info(file.c_str(), &w, &h, &n) != 0;
  if (!CheckHeader(read, w, h, file, error)) return nullptr;
  auto t = std::make_shared<Texture>();
  t->source_ = file;
  t->width_ = w;
  t->height_ = h;
  return t;
}

std::shared_ptr<Texture> Texture::Decode(const std::uint8_t* bytes, size_t size, const std::string& label,
                                         std::string* error) {
  if (!bytes || size == 0 || size > 0x7fffffff) {
    if (error) *error = label + ": empty image data";
    return nullptr;
  }
  int w = 0, h = 0, n = 0;
  const bool read = stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &n) != 0;
  if (!CheckHeader(read, w, h, label, error)) return nullptr;
  auto t = std::make_shared<Texture>();
  t->source_ = label;
  t->encoded_.assign(bytes, bytes + size);
  t->width_ = w;
  t->height_ = h;
  return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  auto t = std::make_shared<Texture>();
  t->decoded_ = true;
  if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    t->width_ = t->height_ = 1;
    t->rgba_ = {255, 0, 255, 255};
    return t;
  }
  t->width_ = width;
  t->height_ = height;
  t->rgba_ = std::move(rgba);
  return t;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint32_t rgbaPacked) {
  const int w = std::max(width, 1), h = std::max(height, 1);
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const std::uint8_t px[4] = {static_cast<std::uint8_t>(rgbaPacked >> 24), static_cast<std::uint8_t>(rgbaPacked >> 16),
                              static_cast<std::uint8_t>(rgbaPacked >> 8), static_cast<std::uint8_t>(rgbaPacked)};
  for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], px, 4);
  return FromPixels(w, h, std::move(rgba));
}

}  // namespace dw

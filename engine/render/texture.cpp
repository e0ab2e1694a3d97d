/*
 * Loads images in two stages: the header and the data are checked at load, and the pixels are
 * decoded to RGBA on the first call of Pixels. An unreadable source or a bad header yields null
 * and a message, while trouble found later is logged and turns the texture into one magenta pixel,
 * so callers still get something to draw. The mutex guards size, pixels and the decoded flag,
 * which const methods may change. The factory functions skip it because nobody else holds the new
 * object yet.
 */
#include "engine/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/image_check.h"
#include "engine/resources/read_file.h"

namespace dw {
namespace {

std::atomic<int> g_maxWidth{Texture::kDefaultMaxSide};
std::atomic<int> g_maxHeight{Texture::kDefaultMaxSide};

// stb returns null when it has recorded no failure, and a std::string must not be built from null.
std::string Reason() { return stbi_failure_reason() ? stbi_failure_reason() : "unknown"; }

// The header's size is checked before anything is decoded: a small file can claim gigabytes.
std::string SizeProblem(int w, int h) {
  // Each limit is read once, so the test and the message use the same numbers.
  const int maxW = g_maxWidth.load(), maxH = g_maxHeight.load();
  if (w >= 1 && h >= 1 && w <= maxW && h <= maxH) return "";
  return "image is " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " + std::to_string(maxW) +
         " x " + std::to_string(maxH) + ")";
}

// Shared by both loaders. The size is looked at only when the header could be read; `error` may be
// null.
bool CheckHeader(bool ok, int w, int h, const std::string& label, std::string* error) {
  if (!ok) {
    if (error) *error = label + ": cannot decode image (" + Reason() + ")";
    return false;
  }
  if (std::string problem = SizeProblem(w, h); !problem.empty()) {
    if (error) *error = label + ": " + problem;
    return false;
  }
  return true;
}

}  // namespace

// Values below 1 become 1. Textures already decoded keep their size, but one still waiting is
// checked against the new limits when it decodes.
void Texture::SetMaxSize(int width, int height) {
  g_maxWidth = std::clamp(width, 1, kLargestSide);
  g_maxHeight = std::clamp(height, 1, kLargestSide);
}

int Texture::MaxWidth() { return g_maxWidth.load(); }
int Texture::MaxHeight() { return g_maxHeight.load(); }

// The caller holds mutex_ or is the only owner. Setting decoded_ keeps Pixels from trying the bad
// data again.
void Texture::SetFallbackLocked() const {
  decoded_ = true;
  width_ = height_ = 1;
  rgba_ = {255, 0, 255, 255};
}

// Locked because a decode can change the size: it is the header's before, and 1 after a fallback.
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

// The first caller decodes while holding the lock, so others wait for finished pixels. The
// reference is used after the lock is released, which works because nothing here writes rgba_ once
// the decode is done.
const std::vector<std::uint8_t>& Texture::Pixels() const {
  std::lock_guard lock(mutex_);
  if (!decoded_) DecodeLocked();
  return rgba_;
}

void Texture::DecodeLocked() const {
  // Set before any work, so a failed decode is not repeated on each call.
  decoded_ = true;
  int w = 0, h = 0, n = 0;
  std::string fileBytes;
  // No stored bytes means source_ is a path to read; otherwise it is only a label for messages.
  if (encoded_.empty() && !ReadWholeFile(source_, fileBytes)) {
    LogError("{}: cannot read the image file; drawn as a magenta placeholder", source_);
    SetFallbackLocked();
    return;
  }
  // The file is read again here and may have changed since its header was checked.
  const auto* data = encoded_.empty() ? reinterpret_cast<const stbi_uc*>(fileBytes.data()) : encoded_.data();
  const size_t size = encoded_.empty() ? fileBytes.size() : encoded_.size();
  // The size test comes first because stb takes the length as an int, whose largest value is
  // 0x7fffffff.
  if (size == 0 || size > 0x7fffffff || !stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &n) ||
      !SizeProblem(w, h).empty()) {
    LogError("{}: {}; drawn as a magenta placeholder", source_,
             size && w ? SizeProblem(w, h) : "cannot decode image (" + Reason() + ")");
    SetFallbackLocked();
    return;
  }
  // The final 4 asks for RGBA whatever the image holds, so the buffer is w * h * 4 bytes: 262144
  // for 256 x 256.
  unsigned char* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
  if (pixels && w > 0 && h > 0) {
    width_ = w;
    height_ = h;
    rgba_.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return;
  }
  if (pixels) stbi_image_free(pixels);
  LogError("{}: cannot decode image ({}); drawn as a magenta placeholder", source_, Reason());
  SetFallbackLocked();
}

// Keeps the path, not the bytes, so Pixels reads the file a second time. Null means an unreadable
// file or a refused header; damaged data still returns a texture, the placeholder.
std::shared_ptr<Texture> Texture::LoadFile(const std::string& file, std::string* error) {
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) {
    if (error) *error = file + ": cannot read the file";
    return nullptr;
  }
  int w = 0, h = 0, n = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const bool read = !bytes.empty() && bytes.size() <= 0x7fffffff &&
                    stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &n) != 0;
  if (!CheckHeader(read, w, h, file, error)) return nullptr;
  auto t = std::make_shared<Texture>();
  t->source_ = file;
  t->width_ = w;
  t->height_ = h;
  // Reported now: a headless run never decodes, and a windowed one would only say so on upload.
  if (const std::string damage = FindImageDamage({data, bytes.size()}); !damage.empty()) {
    LogError("{}: damaged image data ({}); drawn as a magenta placeholder", file, damage);
    t->SetFallbackLocked();
  }
  return t;
}

// Does not decode yet: it checks the data and copies the encoded bytes, so the caller's buffer is
// not needed afterwards.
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
  t->width_ = w;
  t->height_ = h;
  if (const std::string damage = FindImageDamage({bytes, size}); !damage.empty()) {
    LogError("{}: damaged image data ({}); drawn as a magenta placeholder", label, damage);
    t->SetFallbackLocked();
    return t;
  }
  t->encoded_.assign(bytes, bytes + size);
  return t;
}

// Takes ready pixels, 4 bytes each; the SetMaxSize limits are not applied. The signs are tested
// before the casts, where a negative side would turn into a huge number.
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

// The colour is packed with red in the top byte: 0xFF8000FF gives 255, 128, 0, 255. Sides below 1
// are raised to 1, so FromPixels accepts the result.
std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint32_t rgbaPacked) {
  const int w = std::max(width, 1), h = std::max(height, 1);
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const std::uint8_t px[4] = {static_cast<std::uint8_t>(rgbaPacked >> 24), static_cast<std::uint8_t>(rgbaPacked >> 16),
                              static_cast<std::uint8_t>(rgbaPacked >> 8), static_cast<std::uint8_t>(rgbaPacked)};
  for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], px, 4);
  return FromPixels(w, h, std::move(rgba));
}

}  // namespace dw

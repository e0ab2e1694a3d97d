#pragma once
// A picture for materials: RGBA8 pixels (rows top to bottom), uploaded on first draw.
// Resource kind "texture": .png or .jpg files read with stb_image.
//
// Loading reads only the image header (size, and whether it is a picture at all); the pixels are
// decoded on the first Pixels() call, which the renderer makes when it uploads the texture, so a
// headless run never decodes. A file whose structure is damaged (checksums, end markers) is
// reported at load; one whose data turns out damaged on decode logs an error naming the file
// once. Both read as a 1 x 1 magenta fallback.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/gpu_resource.h"

namespace dw {

class Texture {
 public:
  static constexpr const char* kResourceKind = "texture";
  static constexpr int kDefaultMaxSide = 4096;
  static constexpr int kLargestSide = 16384;  // past what GL ES 3 devices accept

  // Pictures larger than this are refused from their header, before any decoding (a 200 KB file
  // can claim 16384 x 16384 pixels, a gigabyte once decoded). Clamped to 1..kLargestSide.
  static void SetMaxSize(int width, int height);
  [[nodiscard]] static int MaxWidth();
  [[nodiscard]] static int MaxHeight();

  bool repeat = true;  // wrap mode: repeat (true) or clamp to edge
  bool filter = true;  // linear + mipmaps (true) or nearest

  mutable GpuSlot gpu;

  // Size in pixels: the header's until decoded, then the pixels' (1 x 1 for the fallback).
  [[nodiscard]] int Width() const;
  [[nodiscard]] int Height() const;
  // Width() * Height() * 4 bytes; decodes on first call (thread safe).
  [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const;
  [[nodiscard]] bool Decoded() const;
  // Where the pixels come from ("Textures/Hotel/Wall.png", a glTF image label, or "").
  [[nodiscard]] const std::string& Source() const { return source_; }

  // Checks the file's header; nullptr with `error` naming the file when it is not a picture.
  static std::shared_ptr<Texture> LoadFile(const std::string& file, std::string* error);
  // Same for an encoded image held in memory (glTF embedded images); the bytes are copied.
  static std::shared_ptr<Texture> Decode(const std::uint8_t* bytes, size_t size, const std::string& label,
                                         std::string* error);
  // Decoded pixels made in code; `rgba` must hold width * height * 4 bytes.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // A solid colour texture (tests, fallbacks).
  static std::shared_ptr<Texture> Solid(int width, int height, std::uint32_t rgbaPacked);

 private:
  void DecodeLocked() const;
  void SetFallbackLocked() const;

  std::string source_;
  std::vector<std::uint8_t> encoded_;  // in-memory images only; files are read again on decode
  mutable std::mutex mutex_;
  mutable bool decoded_ = false;
  mutable int width_ = 0;
  mutable int height_ = 0;
  mutable std::vector<std::uint8_t> rgba_;
};

}  // namespace dw

#pragma once
// A picture for materials: RGBA8 pixels on the CPU (rows top to bottom), uploaded on first draw.
// Resource kind "texture": .png or .jpg files read with stb_image.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gpu_resource.h"

namespace dw {

class Texture {
 public:
  static constexpr const char* kResourceKind = "texture";

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4
  bool repeat = true;              // wrap mode: repeat (true) or clamp to edge
  bool filter = true;              // linear + mipmaps (true) or nearest

  mutable GpuSlot gpu;

  // Decodes an image file; nullptr with `error` naming the file when it cannot be used.
  static std::shared_ptr<Texture> LoadFile(const std::string& file, std::string* error);
  // Decodes an encoded image held in memory (glTF embedded images).
  static std::shared_ptr<Texture> Decode(const std::uint8_t* bytes, size_t size, const std::string& label,
                                         std::string* error);
  // A solid colour texture (tests, fallbacks).
  static std::shared_ptr<Texture> Solid(int width, int height, std::uint32_t rgbaPacked);
};

}  // namespace dw

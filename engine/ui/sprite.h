#pragma once
// A picture for UI images, loaded from .png or .jpg ("Textures/UI/coins").
#include <memory>
#include <string>

#include "engine/render/draw_list_2d.h"

namespace dw {

struct Sprite {
  static constexpr const char* kResourceKind = "sprite";
  std::shared_ptr<const Image2D> image;  // never null for a loaded sprite
  std::string path;                      // resource path it came from

  // Decodes an image file; nullptr (logged with the file and the reason) when unreadable.
  [[nodiscard]] static std::shared_ptr<const Sprite> LoadFile(const std::string& filePath, const std::string& resourcePath);
  // Wraps pixels made in code (a render target read back).
  [[nodiscard]] static std::shared_ptr<const Sprite> FromImage(std::shared_ptr<const Image2D> image);
};

}  // namespace dw

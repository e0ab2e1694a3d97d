#pragma once
// A picture target a camera renders into (skin previews, gift pictures). Made in code
// (`RenderTexture::Create(256, 256)`) or loaded as resource kind "renderTexture" from a ".rt"
// JSON file {"width": 256, "height": 256}. Contents live on the GPU; ReadPixels copies them out.
#include <memory>
#include <string>

#include "engine/render/draw_list_2d.h"
#include "engine/render/gpu_resource.h"

namespace dw {

class RenderTexture {
 public:
  static constexpr const char* kResourceKind = "renderTexture";
  static constexpr int kMaxSize = 4096;

  RenderTexture(int width, int height, std::string name = "");
  // Size clamped to 1..kMaxSize.
  static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = "");

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] const std::string& Name() const { return name_; }

  // Copies the last rendered contents into a new picture, rows top to bottom. `opaque` forces
  // alpha to 255. Before anything was rendered (or with the null renderer) the picture is black.
  // Needs the renderer's GL context current (inside an after-render hook or any frame step).
  [[nodiscard]] std::shared_ptr<Image2D> ReadPixels(bool opaque = true) const;
  // Same, into an existing picture (resized as needed); its version is bumped.
  void ReadPixelsInto(Image2D& out, bool opaque = true) const;

  mutable GpuSlot gpu;

 private:
  int width_;
  int height_;
  std::string name_;
};

}  // namespace dw

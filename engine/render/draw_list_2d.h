#pragma once
// What the user interface hands the renderer each frame: textured, tinted quads in screen
// pixels (origin top-left, y down), back to front. Header only: the UI builds it, the renderer
// (or the null renderer) consumes it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace dw {

// Pixels kept on the CPU; the renderer uploads them again whenever `version` changes.
struct Image2D {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
  std::uint64_t version = 1;
};

struct Quad2D {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates (v down)
  Color color;                            // multiplies the texture
  std::shared_ptr<const Image2D> image;   // nullptr: a solid colour quad
  // Optional scissor in screen pixels; active when clip is true.
  bool clip = false;
  float cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
};

struct DrawList2D {
  std::vector<Quad2D> quads;
  void Clear() { quads.clear(); }
};

}  // namespace dw

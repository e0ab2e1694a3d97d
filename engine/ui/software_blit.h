#pragma once
// A CPU renderer for a DrawList2D: tests and tools draw UI into an image without a GPU.
// Nearest sampling, straight-alpha source-over blending, quad scissors honoured.
#include <string>

#include "engine/render/draw_list_2d.h"

namespace dw {

// Fills every pixel of `target` with `color`.
void ClearImage(Image2D& target, Color color);
// Draws the quads in order into `target` (whose size must already be set).
void BlitDrawList(const DrawList2D& list, Image2D& target);
// Writes the image as PNG; false (logged with the path) when it cannot be written.
bool WritePng(const Image2D& image, const std::string& path);

}  // namespace dw

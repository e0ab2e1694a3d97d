#pragma once
// Procedural menu art. Every picture is deterministic: the same call gives the same pixels.
#include <string>
#include <vector>

#include "engine/render/draw_list_2d.h"

namespace genui {

struct Picture {
  std::string name;  // file name without extension
  dw::Image2D image;
};

// The title background: a night sky over a dark hotel silhouette with a few lit windows.
dw::Image2D HotelBackground(int width, int height);
// A white five-pointed star with a soft edge on transparent pixels (tinted by the UI).
dw::Image2D Star(int size);
// A rounded rectangle: `fill` inside, `border` pixels of `edge` around it, transparent corners.
dw::Image2D RoundedBox(int width, int height, int radius, int border, dw::Color fill, dw::Color edge);
// White icons on transparent pixels: "globe", "play", "shield".
dw::Image2D Icon(const std::string& kind, int size);

// Everything the front end uses, with its file name.
std::vector<Picture> AllPictures();

}  // namespace genui

#pragma once
// The hotel's procedural textures. Tiling ones are seamless; each covers the number of metres
// its material's tile size says (see materials.cpp).
#include <string>
#include <utility>
#include <vector>

#include "tools/genhotel/image.h"

namespace genhotel {

struct NamedImage {
  std::string name;  // under Textures/Hotel/, without extension
  Image image;
};

// Every texture, room number plates included; false with `error` when lettering fails.
bool MakeTextures(const std::vector<int>& roomNumbers, std::vector<NamedImage>& out, std::string* error);

// Pieces, exposed for the plates and signs.
Image Wallpaper();
Image StripedWallpaper();
Image Carpet();
Image WoodFloor();
Image MarbleTiles();
Image Plaster();
Image NightWindow();
Image DayWindow();
Image EveningWindow();
Image DoorWood();
Image DarkWood();
Image Brass();
Image Marble();
Image Leather();
Image Bedspread();
Image Linen();
Image Rug();
Image RoughPlanks();
Image Concrete();
Image Painting(int seed);
Image Baize();

}  // namespace genhotel

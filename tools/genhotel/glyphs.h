#pragma once
// Lettering for signs and number plates, rasterised by FreeType from a system font.
#include <string>

#include "tools/genhotel/image.h"

namespace genhotel {

// Serif bold for engraved numbers, sans bold for the exit signs (fonts-dejavu-core).
inline constexpr const char* kSerifFont = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
inline constexpr const char* kSansFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Draws `text` centred on (cx, cy) with cap height about `pixelHeight`, blending `color` by the
// glyph coverage. False with `error` naming the font file when it cannot be used.
bool DrawText(Image& img, const std::string& fontFile, const std::string& text, int pixelHeight, float cx, float cy,
              const Rgb& color, std::string* error);

}  // namespace genhotel

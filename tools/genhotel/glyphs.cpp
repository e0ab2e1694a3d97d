/*
 * Rasterises a string with FreeType and blends it into an Image, walking the text twice: once to
 * measure it, once to draw it from the position those measures give. Each call opens and closes
 * its own library and face, so nothing is kept between calls.
 */
#include "tools/genhotel/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

namespace genhotel {

bool DrawText(Image& img, const std::string& fontFile, const std::string& text, int pixelHeight, float cx, float cy,
              const Rgb& color, std::string* error) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib)) {
    if (error) *error = "FreeType cannot start";
    return false;
  }
  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libGuard(lib, FT_Done_FreeType);
  FT_Face face = nullptr;
  if (FT_New_Face(lib, fontFile.c_str(), 0, &face)) {
    if (error) *error = fontFile + ": cannot open the font (install fonts-dejavu-core)";
    return false;
  }
  // Locals are destroyed in reverse order, so the face is released while its library still exists.
  std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceGuard(face, FT_Done_Face);
  // Digits and capitals are about 0.73 em tall in these faces.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(static_cast<float>(pixelHeight) / 0.73f));

  // First pass measures the advance and the ink's vertical extent, second pass draws.
  long advance = 0;
  // Heights above the baseline, upwards positive; the extreme start values let the first glyph
  // replace both.
  int top = -100000, bottom = 100000;
  for (char ch : text) {
    if (FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_RENDER)) continue;
    // FreeType advances are in 1/64 pixel: 1280 >> 6 is 20 pixels.
    advance += face->glyph->advance.x >> 6;
    top = std::max(top, face->glyph->bitmap_top);
    bottom = std::min(bottom, face->glyph->bitmap_top - static_cast<int>(face->glyph->bitmap.rows));
  }
  // Reached for empty text as well as when no character loads.
  if (advance == 0) {
    if (error) *error = fontFile + ": no glyphs for \"" + text + "\"";
    return false;
  }
  // Image y runs downwards, so ink spans baseline - top to baseline - bottom. With top 30, bottom
  // 0 and cy 50 the baseline is 65 and the ink covers 35 to 65, centred on 50.
  const int baseline = static_cast<int>(cy + static_cast<float>(top + bottom) * 0.5f);
  int pen = static_cast<int>(cx - static_cast<float>(advance) * 0.5f);
  for (char ch : text) {
    if (FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_RENDER)) continue;
    const FT_GlyphSlot g = face->glyph;
    for (unsigned row = 0; row < g->bitmap.rows; ++row)
      for (unsigned col = 0; col < g->bitmap.width; ++col) {
        // Rows are pitch bytes apart, which can be more than the glyph's width.
        const float a = static_cast<float>(g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col]) / 255.0f;
        if (a <= 0) continue;
        const int x = pen + g->bitmap_left + static_cast<int>(col), y = baseline - g->bitmap_top + static_cast<int>(row);
        if (x >= 0 && y >= 0 && x < img.Width() && y < img.Height()) img.Blend(x, y, color, a);
      }
    pen += static_cast<int>(g->advance.x >> 6);
  }
  return true;
}

}  // namespace genhotel

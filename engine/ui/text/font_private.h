#pragma once
// Font internals shared by the shaper and the glyph cache. Private: includes FreeType and HarfBuzz.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list_2d.h"

namespace dw::text {

struct Face {
  std::string file;
  int index = 0;
  std::vector<std::string> languages;
  FT_Face ft = nullptr;
  hb_font_t* hb = nullptr;  // scale = units per em: positions come out in font units
  float unitsPerEm = 1000;
  float ascender = 0, descender = 0, lineGap = 0;  // font units, descender negative
  int rasterPixels = -1;  // size FT_Set_Pixel_Sizes was last called with
};

// One rasterised glyph in an atlas page.
struct GlyphSlot {
  int page = -1;  // -1: nothing to draw (space, or failed to rasterise)
  int x = 0, y = 0, w = 0, h = 0;
  int left = 0, top = 0;  // bitmap offset from the pen on the baseline, y up
};

// Glyph bitmaps packed in shelves into 1024x1024 pages; white RGB, coverage in alpha.
class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  const GlyphSlot& Get(std::vector<Face>& faces, int face, uint32_t glyph, int pixels);
  [[nodiscard]] const std::vector<std::shared_ptr<Image2D>>& Pages() const { return pages_; }
  [[nodiscard]] size_t GlyphCount() const { return slots_.size(); }

 private:
  GlyphSlot Rasterise(Face& face, uint32_t glyph, int pixels);
  bool Reserve(int w, int h, int& page, int& x, int& y);
  std::unordered_map<uint64_t, GlyphSlot> slots_;
  std::vector<std::shared_ptr<Image2D>> pages_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

struct FontImpl {
  std::string source;  // the manifest file
  std::vector<Face> faces;
  GlyphAtlas atlas;
  // Face order for the current language, rebuilt when the language changes.
  std::string orderLanguage = "\x01";
  std::vector<int> order;
  const std::vector<int>& FaceOrder();
  ~FontImpl();
};

FT_Library FreeTypeLibrary();
// Held around FT_New_Face / FT_Done_Face.
std::mutex& FaceLifetimeMutex();

}  // namespace dw::text

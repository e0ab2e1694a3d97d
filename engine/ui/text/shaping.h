#pragma once
// One paragraph (no line breaks inside) analysed and shaped: bidi levels from FriBidi, runs of one
// level, script and face (per code point fallback through the font's faces), glyphs from HarfBuzz.
// Private to the text layer.
#include <cstdint>
#include <string>
#include <vector>

namespace dw::text {

struct FontImpl;

struct ShapedGlyph {
  int face = 0;
  uint32_t glyph = 0;  // 0 is the face's missing glyph (.notdef)
  int cluster = 0;     // index of the first code point of its cluster in the whole text
  float advance = 0, xOffset = 0, yOffset = 0;  // pixels, y up
};

struct ShapedRun {
  int begin = 0, end = 0;  // code point range in the whole text
  int level = 0;           // bidi embedding level: odd reads right to left
  int face = 0;
  std::vector<ShapedGlyph> glyphs;  // visual order within the run (left to right)
};

struct ShapedParagraph {
  int begin = 0, end = 0;
  int baseLevel = 0;                // 1 when the paragraph reads right to left
  std::vector<uint8_t> levels;      // per code point of [begin, end)
  std::vector<float> advance;       // per code point, pixels: its cluster's width on the first one
  std::vector<ShapedRun> runs;      // logical order
};

// Shapes text[begin, end) at `pixels` per em.
[[nodiscard]] ShapedParagraph ShapeParagraph(FontImpl& font, const std::u32string& text, int begin, int end, float pixels);

}  // namespace dw::text

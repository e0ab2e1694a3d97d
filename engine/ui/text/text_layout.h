#pragma once
// Text layout: a UTF-8 string shaped with a Font into lines of positioned glyphs inside a box,
// then turned into textured quads from the font's glyph atlas. All sizes are pixels of the
// target (screen pixels for UI text, texels for world text).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/text/font.h"

namespace dw {

enum class TextAnchor : std::uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : std::uint8_t { Truncate, Overflow };

struct TextStyle {
  float fontSize = 14;  // pixels per em
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;  // Wrap: lines break at the box width
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;    // Truncate: lines below the box are dropped
  float lineSpacing = 1;  // multiple of the font's line height
  bool operator==(const TextStyle&) const = default;
};

struct LaidGlyph {
  int face = 0;
  std::uint32_t glyph = 0;  // 0: the face has no glyph for it (.notdef)
  float x = 0, y = 0;       // pen position on the baseline, from the box's top-left, y down
  int byteOffset = 0;       // start of its cluster in the source string
};

struct LaidLine {
  int firstGlyph = 0, glyphCount = 0;  // left to right on screen
  float x = 0, width = 0;  // left edge and advance width (trailing spaces excluded)
  float baseline = 0;      // y from the box top
  int byteBegin = 0, byteEnd = 0;  // source bytes of the line (trailing spaces and newline excluded)
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;  // all lines, in line order
  std::vector<LaidLine> lines;    // kept lines only (after truncation)
  float width = 0, height = 0;    // extent of the kept lines: widest line, ascent to last descent
  int pixelSize = 0;              // size the glyphs are rasterised at
  int missingGlyphs = 0;          // glyphs no face could show
  bool rightToLeft = false;       // the first paragraph reads right to left
};

// Lays `utf8` out in a box of `box` pixels (width matters with Wrap, height with Truncate and
// for vertical alignment). "\n" starts a new paragraph.
[[nodiscard]] TextLayout LayoutText(const Font& font, std::string_view utf8, const TextStyle& style, Vec2 box);

// Appends one quad per visible glyph. `origin` is the box's top-left in target pixels; `clip`,
// when given, sets the quads' scissor.
void AppendTextQuads(const Font& font, const TextLayout& layout, Vec2 origin, Color color, std::vector<Quad2D>& out,
                     const Vec4* clip = nullptr);

}  // namespace dw

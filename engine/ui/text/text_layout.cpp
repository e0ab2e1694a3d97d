/*
 * Turns a UTF-8 string into positioned glyphs and then into textured quads. LayoutText decodes the
 * text, shapes it one newline-separated paragraph at a time, breaks each paragraph greedily into
 * line ranges, drops lines that do not fit the height, and puts the runs of each kept line into
 * visual order before placing glyphs. Positions in the text are code point indices throughout;
 * byteOffsets maps them back to source bytes for the result. AppendTextQuads needs the font the
 * layout was made with, because glyphs name their face by its index in that font's list.
 */
#include "engine/ui/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/text/font_private.h"
#include "engine/ui/text/shaping.h"
#include "engine/ui/text/utf8.h"

namespace dw {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\u3000'; }

bool IsHangul(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF);
}

// Han, kana, CJK punctuation and full-width forms: a line may break between any two of them.
bool IsCjk(char32_t c) {
  // The Hangul jamo at U+3130 to U+318F lie inside the first range below, so Hangul has to be
  // ruled out first.
  if (IsHangul(c)) return false;
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that must not start a line (closing marks, small kana) or end one (opening marks).
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kSet =
      U"、。，．・：；？！ヽヾゝゞ々ー）］｝」』】〉》〕ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ,.!?)]}:;%";
  return kSet.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kSet = U"（［｛「『【〈《〔([{";
  return kSet.find(c) != std::u32string_view::npos;
}

// Needs i >= 1, since it reads the code point before i. The order of the tests matters: a space
// never starts a line, any other character may start one after a space, even a closing mark, and
// the no-break sets win over the hyphen and CJK rules. No rule matches between two Hangul
// syllables, so Korean wraps at spaces.
bool CanBreakBefore(const std::u32string& t, int i) {
  const char32_t prev = t[static_cast<size_t>(i - 1)], cur = t[static_cast<size_t>(i)];
  if (IsSpace(cur)) return false;
  if (IsSpace(prev)) return true;
  if (NoBreakBefore(cur) || NoBreakAfter(prev)) return false;
  if (prev == U'-') return true;
  return IsCjk(prev) || IsCjk(cur);
}

struct LineRange {
  int paragraph;
  int begin, end;  // code points; end excludes trailing spaces
};

// Greedy breaking of one paragraph at `maxWidth`; a word longer than a line breaks anywhere.
void BreakParagraph(const std::u32string& t, const text::ShapedParagraph& p, int paragraph, float maxWidth,
                    std::vector<LineRange>& out) {
  int lineStart = p.begin, lastBreak = -1;
  float width = 0;
  // advance is indexed from the paragraph's start, while i counts code points of the whole text.
  const auto adv = [&](int i) { return p.advance[static_cast<size_t>(i - p.begin)]; };
  for (int i = p.begin; i < p.end; ++i) {
    if (i > lineStart && CanBreakBefore(t, i)) lastBreak = i;
    width += adv(i);
    // Spaces never trigger a break, so they may hang past the edge. The 0.01 absorbs rounding in
    // the summed advances, and i > lineStart gives each line at least one code point even in a box
    // narrower than that.
    if (!IsSpace(t[static_cast<size_t>(i)]) && width > maxWidth + 0.01f && i > lineStart) {
      // With advances of 10 and maxWidth 45, "ab cdef" overflows at 'd' (index 4, width 50).
      // lastBreak is 3, so the line is 0 to 3 and the next one starts at 'c' with width 20, the
      // advances of 'c' and 'd'.
      const int cut = lastBreak > lineStart ? lastBreak : i;
      out.push_back({paragraph, lineStart, cut});
      lineStart = cut;
      lastBreak = -1;
      width = 0;
      for (int k = cut; k <= i; ++k) width += adv(k);
    }
  }
  // The rest of the paragraph. An empty paragraph gives an empty range, so blank lines still take
  // up height.
  out.push_back({paragraph, lineStart, p.end});
}

}  // namespace

TextLayout LayoutText(const Font& font, std::string_view utf8, const TextStyle& style, Vec2 box) {
  TextLayout layout;
  text::FontImpl& impl = font.Impl();
  const float px = std::max(1.0f, style.fontSize);
  // Glyph images use a whole pixel size while shaping and line metrics take the unrounded px: at
  // 14.4 the images are 14 pixels but the spacing is for 14.4.
  layout.pixelSize = static_cast<int>(std::lround(px));
  // Without faces there are no metrics to lay out with, so the result has no lines.
  if (impl.faces.empty()) return layout;

  text::DecodedText decoded = text::DecodeUtf8(utf8);
  std::u32string& t = decoded.codepoints;
  // Replaced one for one, so indices stay in step with byteOffsets. The newline is kept because it
  // splits paragraphs below.
  for (char32_t& c : t)
    if (c == U'\t' || c == U'\r' || (c < 0x20 && c != U'\n')) c = U' ';

  // Line metrics come from the first face in order alone, so a glyph taken from a taller face does
  // not push lines apart.
  const text::Face& primary = impl.faces[static_cast<size_t>(impl.FaceOrder().front())];
  const float scale = px / primary.unitsPerEm;
  const float ascent = primary.ascender * scale, descent = -primary.descender * scale;
  const float lineHeight = (ascent + descent + primary.lineGap * scale) * style.lineSpacing;
  const float maxWidth =
      style.horizontalOverflow == HorizontalWrapMode::Wrap ? box.x : std::numeric_limits<float>::infinity();

  std::vector<text::ShapedParagraph> paragraphs;
  std::vector<LineRange> ranges;
  // The <= admits a start equal to the text size, so an empty string gives one empty paragraph and
  // "a\n" gives two, 0 to 1 and 2 to 2.
  for (int start = 0; start <= static_cast<int>(t.size());) {
    int end = start;
    while (end < static_cast<int>(t.size()) && t[static_cast<size_t>(end)] != U'\n') ++end;
    paragraphs.push_back(text::ShapeParagraph(impl, t, start, end, px));
    // Lines refer to their paragraph by index, because later push_backs may move the vector's
    // elements.
    BreakParagraph(t, paragraphs.back(), static_cast<int>(paragraphs.size()) - 1, maxWidth, ranges);
    start = end + 1;
  }
  layout.rightToLeft = !paragraphs.empty() && paragraphs.front().baseLevel == 1;

  size_t kept = ranges.size();
  if (style.verticalOverflow == VerticalWrapMode::Truncate) {
    const float first = ascent + descent;
    // The first line needs only ascent plus descent, each further one a full lineHeight, with half
    // a pixel of slack. With 16, 20 and a box 60 high, floor(44.5 / 20) + 1 keeps 3 lines.
    kept = box.y + 0.5f < first ? 0 : static_cast<size_t>(std::floor((box.y + 0.5f - first) / lineHeight)) + 1;
    kept = std::min(kept, ranges.size());
  }
  const float blockHeight = kept == 0 ? 0 : static_cast<float>(kept - 1) * lineHeight + ascent + descent;
  // Relies on TextAnchor being declared row by row: MiddleRight is 5, giving vertical 1 and
  // horizontal 2.
  const int vertical = static_cast<int>(style.alignment) / 3, horizontal = static_cast<int>(style.alignment) % 3;
  // A block taller than the box gets a negative top here unless it is top-aligned, and so spills
  // over the upper edge.
  const float top = vertical == 0 ? 0 : vertical == 1 ? (box.y - blockHeight) * 0.5f : box.y - blockHeight;
  layout.height = blockHeight;

  for (size_t li = 0; li < kept; ++li) {
    // The ranges still hold the spaces before a break. Trimming this copy keeps them out of the
    // width used for alignment.
    LineRange r = ranges[li];
    const text::ShapedParagraph& p = paragraphs[static_cast<size_t>(r.paragraph)];
    while (r.end > r.begin && IsSpace(t[static_cast<size_t>(r.end - 1)])) --r.end;

    // Rule L2: pieces of the line's runs, reversed from the highest level down to the lowest odd one.
    std::vector<const text::ShapedRun*> pieces;
    for (const text::ShapedRun& run : p.runs)
      if (run.end > r.begin && run.begin < r.end) pieces.push_back(&run);
    int maxLevel = 0, minOdd = 255;
    for (const text::ShapedRun* run : pieces) {
      maxLevel = std::max(maxLevel, run->level);
      if (run->level & 1) minOdd = std::min(minOdd, run->level);
    }
    // Pieces A B C D at levels 0 1 2 1: level 2 reverses C alone, level 1 reverses B C D, giving A
    // D C B. With no odd level minOdd stays 255 and nothing moves.
    for (int level = maxLevel; level >= minOdd && level > 0; --level)
      for (size_t i = 0; i < pieces.size();) {
        if (pieces[i]->level < level) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < pieces.size() && pieces[j]->level >= level) ++j;
        std::reverse(pieces.begin() + static_cast<ptrdiff_t>(i), pieces.begin() + static_cast<ptrdiff_t>(j));
        i = j;
      }

    LaidLine line;
    line.firstGlyph = static_cast<int>(layout.glyphs.size());
    line.byteBegin = decoded.byteOffsets[static_cast<size_t>(r.begin)];
    line.byteEnd = decoded.byteOffsets[static_cast<size_t>(r.end)];
    float x = 0;
    for (const text::ShapedRun* run : pieces)
      for (const text::ShapedGlyph& g : run->glyphs) {
        // A run that crosses a line break is listed in both lines, so each line takes only the
        // glyphs whose cluster is its own.
        if (g.cluster < r.begin || g.cluster >= r.end) continue;
        LaidGlyph lg;
        lg.face = g.face;
        lg.glyph = g.glyph;
        lg.x = x + g.xOffset;
        lg.y = -g.yOffset;
        lg.byteOffset = decoded.byteOffsets[static_cast<size_t>(g.cluster)];
        if (g.glyph == 0) ++layout.missingGlyphs;
        layout.glyphs.push_back(lg);
        x += g.advance;
      }
    line.glyphCount = static_cast<int>(layout.glyphs.size()) - line.firstGlyph;
    line.width = x;
    line.x = std::round(horizontal == 0 ? 0 : horizontal == 1 ? (box.x - x) * 0.5f : box.x - x);
    line.baseline = std::round(top + ascent + static_cast<float>(li) * lineHeight);
    // Glyphs were placed from x = 0 because the alignment offset depends on the full width, known
    // only now.
    for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
      layout.glyphs[static_cast<size_t>(g)].x += line.x;
      layout.glyphs[static_cast<size_t>(g)].y += line.baseline;
    }
    layout.width = std::max(layout.width, x);
    layout.lines.push_back(line);
  }
  return layout;
}

void AppendTextQuads(const Font& font, const TextLayout& layout, Vec2 origin, Color color, std::vector<Quad2D>& out,
                     const Vec4* clip) {
  text::FontImpl& impl = font.Impl();
  constexpr float kInvPage = 1.0f / static_cast<float>(text::GlyphAtlas::kPageSize);
  for (const LaidGlyph& g : layout.glyphs) {
    const text::GlyphSlot& slot = impl.atlas.Get(impl.faces, g.face, g.glyph, layout.pixelSize);
    // page indexes Pages() below, so a slot without one is passed over.
    if (slot.page < 0) continue;
    Quad2D q;
    // The pen is rounded to a whole pixel and the quad takes the slot's own size, so one texel
    // covers one target pixel.
    q.x0 = std::round(origin.x + g.x) + static_cast<float>(slot.left);
    q.y0 = std::round(origin.y + g.y) - static_cast<float>(slot.top);
    q.x1 = q.x0 + static_cast<float>(slot.w);
    q.y1 = q.y0 + static_cast<float>(slot.h);
    q.u0 = static_cast<float>(slot.x) * kInvPage;
    q.v0 = static_cast<float>(slot.y) * kInvPage;
    q.u1 = static_cast<float>(slot.x + slot.w) * kInvPage;
    q.v1 = static_cast<float>(slot.y + slot.h) * kInvPage;
    q.color = color;
    q.image = impl.atlas.Pages()[static_cast<size_t>(slot.page)];
    // clip holds two corners, x, y and z, w, not a corner and a size.
    if (clip) {
      q.clip = true;
      q.cx0 = clip->x;
      q.cy0 = clip->y;
      q.cx1 = clip->z;
      q.cy1 = clip->w;
    }
    out.push_back(std::move(q));
  }
}

}  // namespace dw

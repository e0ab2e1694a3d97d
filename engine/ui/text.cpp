/*
 * Turns a label into glyph quads: it picks a font, lays the text out at on-screen size, then
 * appends the quads.
 */
#include "engine/ui/text.h"

namespace dw {

std::shared_ptr<const Font> Text::EffectiveFont() {
  if (font) return font;
  // A failed default load leaves this null, so the next call tries again.
  if (!defaultFont_) defaultFont_ = Font::Default();
  return defaultFont_;
}

void Text::Draw(const DrawContext& ctx, std::vector<Quad2D>& out) {
  const std::shared_ptr<const Font> f = EffectiveFont();
  if (!f || text.empty()) {
    layout_ = {};
    return;
  }
  TextStyle style;
  // Size 14 at scale 2 is laid out at 28 pixels.
  style.fontSize = static_cast<float>(fontSize) * ctx.scale;
  style.alignment = alignment;
  style.horizontalOverflow = horizontalOverflow;
  style.verticalOverflow = verticalOverflow;
  style.lineSpacing = lineSpacing;
  const Vec2 box{ctx.rect.Width(), ctx.rect.Height()};
  if (f != layoutFont_ || !(style == layoutStyle_) || box != layoutBox_ || text != layoutText_) {
    layout_ = LayoutText(*f, text, style, box);
    layoutFont_ = f;
    layoutStyle_ = style;
    layoutBox_ = box;
    layoutText_ = text;
  }
  // Colour, alpha and position are applied here, so changing them needs no new layout.
  Color c = color;
  c.a *= ctx.alpha;
  AppendTextQuads(*f, layout_, {ctx.rect.x0, ctx.rect.y0}, c, out, ctx.clip);
}

}  // namespace dw

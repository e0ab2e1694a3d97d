#pragma once
// A UI label: shaped text laid out in its rect. fontSize is in canvas units (pixels at scale 1);
// the glyphs are rasterised at the on-screen size. A text without a font uses Font::Default().
#include <memory>
#include <string>

#include "engine/object/text_target.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text/text_layout.h"

namespace dw {

class Text : public Graphic, public TextTarget {
 public:
  Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

  std::string text;
  std::shared_ptr<const Font> font;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;

  void SetText(std::string value) override { text = std::move(value); }
  [[nodiscard]] const std::string& GetText() const override { return text; }
  void SetFont(std::shared_ptr<const Font> f) { font = std::move(f); }

  void Draw(const DrawContext& ctx, std::vector<Quad2D>& out) override;
  // The layout of the last Draw (for tests and for widgets that size themselves to their text).
  [[nodiscard]] const TextLayout& LastLayout() const { return layout_; }
  // The font drawn with: `font`, or the default one.
  [[nodiscard]] std::shared_ptr<const Font> EffectiveFont();

 private:
  // The layout is cached until something it depends on changes.
  TextLayout layout_;
  std::string layoutText_;
  std::shared_ptr<const Font> layoutFont_;  // held: a raw address could be reused by another font
  TextStyle layoutStyle_;
  Vec2 layoutBox_{-1, -1};
  std::shared_ptr<const Font> defaultFont_;
};

}  // namespace dw

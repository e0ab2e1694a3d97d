/*
 * Renders a text block into a picture of its own and works out where that picture sits in the
 * world. SpriteImage, SpriteSize, SpriteMatrix and MatrixFacing all go through Refresh, which
 * returns early while the text, font, size, alignment and line spacing match the last build. The
 * picture holds white glyphs on transparent white, so the colour stays out of it and SpriteTint
 * supplies it separately.
 */
#include "engine/ui/world_text.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/transform.h"
#include "engine/ui/software_blit.h"

namespace dw {
namespace {
constexpr int kMinRasterPixels = 48;  // small texts are still drawn sharp enough to read up close
constexpr int kPadding = 2;
}  // namespace

void Text3D::Refresh() const {
  const std::shared_ptr<const Font> f = font ? font : Font::Default();
  if (image_ && builtText_ == text && builtFont_ == f && builtSize_ == fontSize && builtAlignment_ == alignment &&
      builtSpacing_ == lineSpacing)
    return;
  builtText_ = text;
  builtFont_ = f;
  builtSize_ = fontSize;
  builtAlignment_ = alignment;
  builtSpacing_ = lineSpacing;
  auto image = std::make_shared<Image2D>();
  image->version = image_ ? image_->version + 1 : 1;
  offset_ = {0, 0};
  // Nothing to draw still yields one transparent pixel, so image_ is set after every Refresh and
  // SpriteSize can dereference it.
  if (!f || text.empty() || fontSize <= 0) {
    image->width = image->height = 1;
    image->rgba.assign(4, 0);
    image_ = image;
    return;
  }
  TextStyle style;
  style.fontSize = static_cast<float>(std::max(fontSize, kMinRasterPixels));
  style.horizontalOverflow = HorizontalWrapMode::Overflow;
  style.verticalOverflow = VerticalWrapMode::Overflow;
  style.lineSpacing = lineSpacing;
  style.alignment = static_cast<TextAnchor>(static_cast<int>(alignment) % 3);  // lines aligned within the block
  // The first pass only measures; the second gets the measured block as its area, so shorter lines
  // have a width to align within.
  const TextLayout measure = LayoutText(*f, text, style, {0, 0});
  const int w = static_cast<int>(std::ceil(measure.width)) + 2 * kPadding;
  const int h = static_cast<int>(std::ceil(measure.height)) + 2 * kPadding;
  const TextLayout layout = LayoutText(*f, text, style, {measure.width, measure.height});
  image->width = std::max(1, w);
  image->height = std::max(1, h);
  ClearImage(*image, {1, 1, 1, 0});
  DrawList2D list;
  AppendTextQuads(*f, layout, {static_cast<float>(kPadding), static_cast<float>(kPadding)}, {1, 1, 1, 1}, list.quads);
  BlitDrawList(list, *image);
  // Must be set before SpriteSize below: that calls Refresh again, which returns early only
  // because image_ and the built values already match.
  image_ = image;
  // Anchor: the named point of the text block sits on the object.
  const Vec2 size = SpriteSize();
  const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  // Alignment 0 gives column 0, row 0 and an offset of (+w/2, -h/2): the quad's upper left corner
  // lands on the object.
  offset_ = {(1 - col) * size.x * 0.5f, (row - 1) * size.y * 0.5f};
}

std::shared_ptr<const Image2D> Text3D::SpriteImage() const {
  Refresh();
  return image_;
}

Vec2 Text3D::SpriteSize() const {
  Refresh();
  // Divides by the same raster size Refresh used, so the minimum adds sharpness, not size:
  // fontSize 32 with characterSize 0.1 is drawn at 48 pixels per em, each 0.32 / 48 metres.
  const float metresPerPixel =
      characterSize * static_cast<float>(fontSize) / 10.0f / static_cast<float>(std::max(fontSize, kMinRasterPixels));
  return {static_cast<float>(image_->width) * metresPerPixel, static_cast<float>(image_->height) * metresPerPixel};
}

Mat4 Text3D::MatrixFacing(const Vec3& camera) const {
  Refresh();
  const Transform& t = GetTransform();
  const Vec3 position = t.Position();
  Vec3 forward = position - camera;
  // With the camera practically on the object there is no direction to normalize, so the object's
  // own rotation is used.
  const Quat rotation = glm::length(forward) > 1e-5f ? LookRotation(glm::normalize(forward), kUp) : t.Rotation();
  const Vec3 scale = t.LossyScale();
  Mat4 m = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), scale);
  return glm::translate(m, Vec3(offset_, 0));
}

Mat4 Text3D::SpriteMatrix() const {
  if (faceCamera) return MatrixFacing(cameraPosition_);
  Refresh();
  return glm::translate(GetTransform().LocalToWorld(), Vec3(offset_, 0));
}

}  // namespace dw

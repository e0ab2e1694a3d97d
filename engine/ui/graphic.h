#pragma once
// Things drawn on a canvas: the Graphic base, Image (a sprite or a plain colour) and RawImage
// (pixels made in code). A Graphic with raycastTarget takes the pointer over its rect.
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace dw {

// What a graphic draws into: its rect, the canvas scale, the inherited alpha and scissor.
struct DrawContext {
  ScreenRect rect;
  float scale = 1;    // screen pixels per canvas unit
  float alpha = 1;    // product of CanvasGroup alphas above
  const Vec4* clip = nullptr;  // scissor (x0, y0, x1, y1) or none
};

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;
  virtual void Draw(const DrawContext& ctx, std::vector<Quad2D>& out) = 0;

 protected:
  static Quad2D MakeQuad(const DrawContext& ctx, Color color, std::shared_ptr<const Image2D> image);
};

class Image : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;  // none: a plain colour rectangle
  bool preserveAspect = false;           // letterbox the sprite inside the rect
  void SetSprite(std::shared_ptr<const Sprite> s) { sprite = std::move(s); }
  void Draw(const DrawContext& ctx, std::vector<Quad2D>& out) override;
};

class RawImage : public Graphic {
 public:
  std::shared_ptr<const Image2D> texture;  // none: a plain colour rectangle
  Vec4 uvRect{0, 0, 1, 1};                 // u0, v0, u1, v1
  void Draw(const DrawContext& ctx, std::vector<Quad2D>& out) override;
};

}  // namespace dw

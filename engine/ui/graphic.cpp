/*
 * Turns graphics into quads for the 2D draw list. Both Draw methods start from MakeQuad, which
 * applies the rect, inherited alpha and scissor, then adjust only the corners or texture
 * coordinates.
 */
#include "engine/ui/graphic.h"

namespace dw {

Quad2D Graphic::MakeQuad(const DrawContext& ctx, Color c, std::shared_ptr<const Image2D> image) {
  Quad2D q;
  q.x0 = ctx.rect.x0;
  q.y0 = ctx.rect.y0;
  q.x1 = ctx.rect.x1;
  q.y1 = ctx.rect.y1;
  c.a *= ctx.alpha;
  q.color = c;
  q.image = std::move(image);
  if (ctx.clip) {
    q.clip = true;
    q.cx0 = ctx.clip->x;
    q.cy0 = ctx.clip->y;
    q.cx1 = ctx.clip->z;
    q.cy1 = ctx.clip->w;
  }
  return q;
}

void Image::Draw(const DrawContext& ctx, std::vector<Quad2D>& out) {
  Quad2D q = MakeQuad(ctx, color, sprite ? sprite->image : nullptr);
  // The size checks keep the aspect division away from zero.
  if (preserveAspect && sprite && sprite->image && sprite->image->width > 0 && sprite->image->height > 0) {
    const float aspect = static_cast<float>(sprite->image->width) / static_cast<float>(sprite->image->height);
    const float w = ctx.rect.Width(), h = ctx.rect.Height();
    // A rect wider than the sprite is narrowed, otherwise it is shortened. A 200 x 100 sprite in a
    // 300 x 100 rect gets width 200 and moves 50 to the right.
    if (w / h > aspect) {
      const float nw = h * aspect;
      q.x0 += (w - nw) * 0.5f;
      q.x1 = q.x0 + nw;
    } else {
      const float nh = w / aspect;
      q.y0 += (h - nh) * 0.5f;
      q.y1 = q.y0 + nh;
    }
  }
  out.push_back(std::move(q));
}

void RawImage::Draw(const DrawContext& ctx, std::vector<Quad2D>& out) {
  Quad2D q = MakeQuad(ctx, color, texture);
  q.u0 = uvRect.x;
  q.v0 = uvRect.y;
  // z and w are the end coordinates, not a width and height.
  q.u1 = uvRect.z;
  q.v1 = uvRect.w;
  out.push_back(std::move(q));
}

}  // namespace dw

/*
 * Computes element rects from anchors, pivot and offsets, and maps screen points back into an
 * element's own units.
 */
#include "engine/ui/rect_transform.h"

namespace dw {

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

CanvasRect RectTransform::Compute(const CanvasRect& parent, Vec2& scale, const Vec3& localScale) const {
  const Vec2 parentSize = parent.Size();
  Vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta * scale;
  // Taken before the element's own scale is applied, so that scale resizes the rect about a fixed
  // pivot. Local scale 2 turns 100 x 50 around (200, 100) into (100, 50) to (300, 150).
  const Vec2 pivotPoint = parent.min + glm::mix(anchorMin, anchorMax, pivot) * parentSize + anchoredPosition * scale;
  const Vec2 own{localScale.x, localScale.y};
  size *= own;
  scale *= own;
  CanvasRect r;
  r.min = pivotPoint - pivot * size;
  r.max = r.min + size;
  return r;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  const float s = canvasScale_ > 0 ? canvasScale_ : 1;
  // Pivot y 0 is the bottom edge, which on screen is y1, hence the swapped order.
  const Vec2 pivotScreen{glm::mix(screenRect_.x0, screenRect_.x1, pivot.x), glm::mix(screenRect_.y1, screenRect_.y0, pivot.y)};
  return {(screen.x - pivotScreen.x) / s, (pivotScreen.y - screen.y) / s};
}

}  // namespace dw

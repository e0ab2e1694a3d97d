#pragma once
// Placement of a UI element inside its parent's rect, in canvas units with y up:
//   size          = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot point   = parentMin + lerp(anchorMin, anchorMax, pivot) * parentSize + anchoredPosition
//   rect          = pivot point - pivot * size, extended by size
// The object's Transform local scale (x, y) scales the rect about its pivot and everything under
// it; the Transform position is not used. An object under a canvas without a RectTransform is
// placed with the defaults below (a 100 x 100 box centred in its parent).
#include "engine/core/math.h"
#include "engine/object/component.h"

namespace dw {

// A rect in screen pixels: origin top-left, y down.
struct ScreenRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  [[nodiscard]] float Width() const { return x1 - x0; }
  [[nodiscard]] float Height() const { return y1 - y0; }
  [[nodiscard]] Vec2 Center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
  [[nodiscard]] bool Contains(Vec2 p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
};

// A rect in canvas units: y up, origin at the canvas's bottom-left corner.
struct CanvasRect {
  Vec2 min{0, 0}, max{0, 0};
  [[nodiscard]] Vec2 Size() const { return max - min; }
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Stretches over the whole parent (anchors 0..1, no offsets).
  void Stretch();
  // The child rect for a parent rect; `scale` is the parent's accumulated scale (updated to this one's).
  [[nodiscard]] CanvasRect Compute(const CanvasRect& parent, Vec2& scale, const Vec3& localScale) const;

  // Written by the UI layout each time it runs: where this element was placed last.
  [[nodiscard]] const ScreenRect& LastScreenRect() const { return screenRect_; }
  [[nodiscard]] const CanvasRect& LastCanvasRect() const { return canvasRect_; }
  [[nodiscard]] float LastCanvasScale() const { return canvasScale_; }  // screen pixels per canvas unit
  [[nodiscard]] bool LaidOut() const { return laidOut_; }
  void SetLastLayout(const ScreenRect& screen, const CanvasRect& canvas, float canvasScale) {
    screenRect_ = screen;
    canvasRect_ = canvas;
    canvasScale_ = canvasScale;
    laidOut_ = true;
  }
  // A screen point relative to this rect's pivot, in canvas units (y up).
  [[nodiscard]] Vec2 ScreenToLocal(Vec2 screen) const;

 private:
  ScreenRect screenRect_;
  CanvasRect canvasRect_;
  float canvasScale_ = 1;
  bool laidOut_ = false;
};

}  // namespace dw

#pragma once
// Pointer events the UI sends to components under the pointer (buttons, sliders, joysticks).
// A pointer is the mouse (id kMousePointer) or one finger (its finger id). Positions are screen
// pixels, origin top-left, y down.
#include "engine/core/math.h"

namespace dw {

inline constexpr int kMousePointer = -1;

struct PointerEvent {
  int pointerId = kMousePointer;
  Vec2 position{0, 0};       // now
  Vec2 delta{0, 0};          // since the previous event of this pointer
  Vec2 pressPosition{0, 0};  // where it went down
};

// Implemented by UI components. The handler nearest above the hit graphic (the graphic's own
// object first, then its parents) gets the press and keeps the pointer until it is released:
// drags and the release go to it even when the pointer has left its rect.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  virtual void OnDrag(const PointerEvent& /*e*/) {}
  virtual void OnPointerUp(const PointerEvent& /*e*/) {}
  // Released over the same handler that took the press.
  virtual void OnPointerClick(const PointerEvent& /*e*/) {}
};

}  // namespace dw

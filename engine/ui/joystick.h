#pragma once
// On-screen joysticks. The joystick's own object is the touch area (give it a raycast-target
// graphic); `background` is the ring and `handle` the knob inside it (anchored at its centre).
// Each joystick follows the one finger that pressed it; other fingers pass it by.
//   Direction(): y up, length never above 1; zero inside deadZone (a fraction of the radius).
#include <climits>
#include <functional>

#include "engine/object/component.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace dw {

class Joystick : public Component, public PointerHandler {
 public:
  Handle<RectTransform> background;
  Handle<RectTransform> handle;
  float handleRange = 1;  // how far the knob travels, in radii of the background
  float deadZone = 0;     // 0..1 of the radius

  // Hooks for game code: every drag update, and the press (true) and release (false).
  std::function<void()> onDrag;
  std::function<void(bool pressed)> onPressReleased;

  [[nodiscard]] Vec2 Direction() const { return input_; }
  [[nodiscard]] float Horizontal() const { return input_.x; }
  [[nodiscard]] float Vertical() const { return input_.y; }
  [[nodiscard]] bool Pressed() const { return pointer_ != kNoPointer; }
  // Centres and zeroes the stick; the finger holding it is ignored until it lifts.
  virtual void Release();

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  static constexpr int kNoPointer = INT_MIN;
  // Where the stick's centre is on screen for this press.
  virtual Vec2 CentreFor(const PointerEvent& e);
  void Follow(Vec2 position);
  void PlaceHandle();

  int pointer_ = kNoPointer;
  Vec2 centre_{0, 0};    // screen pixels
  float radius_ = 50;    // canvas units
  float scale_ = 1;      // screen pixels per canvas unit
  Vec2 input_{0, 0};
};

class FixedJoystick : public Joystick {};

// Hidden until a finger goes down inside its area; then the ring appears under the finger.
class FloatingJoystick : public Joystick {
 public:
  void Start() override;
  void Release() override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  Vec2 CentreFor(const PointerEvent& e) override;
};

}  // namespace dw

/*
 * Turns one finger's movement into a direction vector and moves the knob to match. OnPointerDown
 * claims the pointer and fixes centre, radius and scale for the whole press; Follow then computes
 * input_ from them on the press and on each drag. Releasing zeroes input_ and frees pointer_. The
 * floating variant hooks in through CentreFor to place and show its ring.
 */
#include "engine/ui/joystick.h"

#include <algorithm>

#include "engine/object/scene_object.h"

namespace dw {

Vec2 Joystick::CentreFor(const PointerEvent& e) {
  if (const RectTransform* bg = background.Get(); bg && bg->LaidOut()) return bg->LastScreenRect().Center();
  return e.position;
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  // While one finger holds the stick, further presses are ignored.
  if (pointer_ != kNoPointer || !IsActiveAndEnabled()) return;
  pointer_ = e.pointerId;
  const RectTransform* bg = background.Get();
  const RectTransform* area = Object().GetComponent<RectTransform>();
  const RectTransform* ref = bg && bg->LaidOut() ? bg : area;
  scale_ = ref && ref->LastCanvasScale() > 0 ? ref->LastCanvasScale() : 1.0f;
  // The radius is half the ring's shorter side, at least 1 so Follow never divides by zero. A ring
  // not yet laid out uses sizeDelta; with no ring the earlier radius stays.
  if (bg && bg->LaidOut()) {
    const Vec2 size = bg->LastCanvasRect().Size();
    radius_ = std::max(1.0f, std::min(size.x, size.y) * 0.5f);
  } else if (bg) {
    radius_ = std::max(1.0f, std::min(bg->sizeDelta.x, bg->sizeDelta.y) * 0.5f);
  }
  // Must come after scale_ is set and before Follow, because the floating override may replace
  // scale_.
  centre_ = CentreFor(e);
  // Runs before Follow, so Direction() is still zero inside this hook.
  if (onPressReleased) onPressReleased(true);
  Follow(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (e.pointerId != pointer_) return;
  Follow(e.position);
  if (onDrag) onDrag();
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId != pointer_) return;
  pointer_ = kNoPointer;
  input_ = {0, 0};
  PlaceHandle();
  if (onPressReleased) onPressReleased(false);
}

// Unlike OnPointerUp, this calls no hook. With pointer_ cleared, later drags of the held finger no
// longer match.
void Joystick::Release() {
  pointer_ = kNoPointer;
  input_ = {0, 0};
  PlaceHandle();
}

void Joystick::Follow(Vec2 position) {
  // Screen y runs down; the stick reports y up.
  Vec2 v{(position.x - centre_.x) / (radius_ * scale_), (centre_.y - position.y) / (radius_ * scale_)};
  // With centre (200, 300), radius 50 and scale 2, a finger at (250, 300) gives (0.5, 0). Longer
  // vectors are cut to length 1. Values past the dead zone are not rescaled, so output jumps from
  // 0 to deadZone.
  const float length = glm::length(v);
  if (length > 1) v /= length;
  if (length < deadZone) v = {0, 0};
  input_ = v;
  PlaceHandle();
}

void Joystick::PlaceHandle() {
  if (RectTransform* h = handle.Get()) h->anchoredPosition = input_ * radius_ * handleRange;
}

void FloatingJoystick::Start() {
  if (RectTransform* bg = background.Get()) bg->Object().SetActive(false);
}

Vec2 FloatingJoystick::CentreFor(const PointerEvent& e) {
  RectTransform* bg = background.Get();
  if (!bg) return e.position;
  // Put the ring's pivot under the finger, in the coordinates of its parent's rect.
  const Transform* parent = bg->GetTransform().Parent();
  const RectTransform* prt = parent ? parent->Object().GetComponent<RectTransform>() : nullptr;
  if (prt && prt->LaidOut()) {
    const ScreenRect& ps = prt->LastScreenRect();
    const CanvasRect& pc = prt->LastCanvasRect();
    const float s = prt->LastCanvasScale() > 0 ? prt->LastCanvasScale() : 1.0f;
    // Converts the press to canvas units, flipping y. With the parent's left at 100, bottom at
    // 600, scale 2 and canvas minimum (0, 0), a press at (300, 500) becomes (100, 50). Subtracting
    // the anchor point leaves the ring's offset.
    const Vec2 press{pc.min.x + (e.position.x - ps.x0) / s, pc.min.y + (ps.y1 - e.position.y) / s};
    const Vec2 anchorPoint = pc.min + glm::mix(bg->anchorMin, bg->anchorMax, bg->pivot) * pc.Size();
    bg->anchoredPosition = press - anchorPoint;
    scale_ = s;
  }
  bg->Object().SetActive(true);
  return e.position;
}

void FloatingJoystick::OnPointerUp(const PointerEvent& e) {
  // Read before the base call, which resets pointer_.
  const bool mine = e.pointerId == pointer_;
  Joystick::OnPointerUp(e);
  if (mine)
    if (RectTransform* bg = background.Get()) bg->Object().SetActive(false);
}

void FloatingJoystick::Release() {
  Joystick::Release();
  if (RectTransform* bg = background.Get()) bg->Object().SetActive(false);
}

}  // namespace dw

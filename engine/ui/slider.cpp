/*
 * Keeps a slider's value, its visuals and its listeners in step. Pointer input becomes a value in
 * FollowPointer and goes through SetValue, which clamps, redraws and notifies only on a real
 * change.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/scene_object.h"

namespace dw {

float Slider::Clamp(float v) const {
  // Sorting the ends lets minValue exceed maxValue, since std::clamp needs them in order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
  // Equal ends would divide by zero, so they give 0. A reversed range works: from 10 to 0, value
  // 7.5 gives 0.25.
  return maxValue == minValue ? 0.0f : std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {t, 1};
  }
  if (RectTransform* handle = handleRect.Get()) {
    // Both anchors share x, so the handle keeps its own width.
    handle->anchorMin = {t, 0};
    handle->anchorMax = {t, 1};
  }
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamp(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float before = value;
  SetValueWithoutNotify(v);
  if (value == before) return;
  const UiListeners<float> listeners = listeners_;
  InvokeCalls(onValueChanged, value);
  listeners.Invoke(value);
}

void Slider::FollowPointer(const PointerEvent& e) {
  if (!IsInteractable()) return;
  const RectTransform* rt = Object().GetComponent<RectTransform>();
  if (!rt || !rt->LaidOut() || rt->LastScreenRect().Width() <= 0) return;
  const ScreenRect& r = rt->LastScreenRect();
  // A press at x 150 on a rect starting at 100 and 200 wide gives 0.25, which is 2.5 on a 0 to 10
  // range.
  const float t = std::clamp((e.position.x - r.x0) / r.Width(), 0.0f, 1.0f);
  SetValue(minValue + t * (maxValue - minValue));
}

}  // namespace dw

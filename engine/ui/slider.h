#pragma once
// A horizontal slider: pressing or dragging over its rect sets the value from the pointer's x.
// fillRect (optional) stretches from the left to the value; handleRect (optional) sits on it.
#include <functional>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace dw {

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  std::vector<UiCall> onValueChanged;  // called with the new value unless a call has its own arg

  void AddListener(std::function<void(float)> fn, const Lifetime* owner = nullptr) { listeners_.Add(std::move(fn), owner); }
  void SetValue(float v);  // clamped (and rounded with wholeNumbers); notifies when it changes
  void SetValueWithoutNotify(float v);
  [[nodiscard]] float NormalizedValue() const;

  void OnCreate() override { SetValueWithoutNotify(value); }
  void OnPointerDown(const PointerEvent& e) override { FollowPointer(e); }
  void OnDrag(const PointerEvent& e) override { FollowPointer(e); }

 private:
  void FollowPointer(const PointerEvent& e);
  float Clamp(float v) const;
  void UpdateVisuals();
  UiListeners<float> listeners_;
};

}  // namespace dw

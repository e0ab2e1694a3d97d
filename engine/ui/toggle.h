#pragma once
// An on/off switch: a click flips isOn; `graphic` (the tick) is shown while on.
#include <functional>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace dw {

class Toggle : public Selectable {
 public:
  bool isOn = true;
  Handle<SceneObject> graphic;
  std::vector<UiCall> onValueChanged;  // called with the new state unless a call has its own arg

  void AddListener(std::function<void(bool)> fn, const Lifetime* owner = nullptr) { listeners_.Add(std::move(fn), owner); }
  void SetIsOn(bool on);              // notifies when the state changes
  void SetIsOnWithoutNotify(bool on);
  void OnCreate() override { SetIsOnWithoutNotify(isOn); }
  void OnPointerClick(const PointerEvent&) override {
    if (IsInteractable()) SetIsOn(!isOn);
  }

 private:
  UiListeners<bool> listeners_;
};

}  // namespace dw

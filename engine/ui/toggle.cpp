/*
 * Keeps the graphic in step with the toggle's state and notifies only on a change.
 */
#include "engine/ui/toggle.h"

#include "engine/object/scene_object.h"

namespace dw {

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  if (SceneObject* g = graphic.Get()) g->SetActive(on);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  // Copied first, because a call below may destroy this toggle.
  const UiListeners<bool> listeners = listeners_;
  InvokeCalls(onValueChanged, on);
  listeners.Invoke(on);
}

}  // namespace dw

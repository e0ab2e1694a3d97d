#include "engine/ui/button.h"

namespace dw {

void Button::Click() {
  if (!IsInteractable()) return;
  // Keep the listeners alive even if a bound call destroys this button.
  const UiListeners<> listeners = listeners_;
  InvokeCalls(onClick);
  listeners.Invoke();
}

}  // namespace dw

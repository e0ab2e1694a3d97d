#pragma once
// Base of the widgets that react to the pointer: a flag that switches them off.
#include "engine/object/component.h"
#include "engine/ui/pointer.h"

namespace dw {

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  [[nodiscard]] bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
};

}  // namespace dw

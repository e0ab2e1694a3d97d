#pragma once
// Base of everything the player can tap, click or walk into.
#include "engine/object/component.h"

namespace duskwell {

class interactableObject : public dw::Component {
 public:
  // A tap or click on this object's collider (the engine's OnTap) goes through _OnTap.
  void OnTap() override { _OnTap(); }
  virtual void _OnTap() { _Action(); }
  virtual void _Action() {}
};

}  // namespace duskwell

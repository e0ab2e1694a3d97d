#pragma once
// Hides a message or timer object at once and destroys it at the end of the frame.
#include "engine/object/component.h"
#include "engine/object/scene.h"

namespace duskwell {

inline void RemoveSelf(dw::Component& c) {
  c.Object().SetActive(false);
  c.GetScene().Destroy(&c.Object());
}

}  // namespace duskwell

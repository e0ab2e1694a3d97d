#pragma once
// Plays one animator state at a set playback speed from start-up on.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Animator;
}

namespace duskwell {

class SetAnimationProperties : public dw::Component {
 public:
  std::string animationName;
  float animationSpeed = 1;
  dw::Handle<dw::Animator> animator;  // on this object, found at start-up

  void Start() override;
};

}  // namespace duskwell

#pragma once
// Starts one animator state at a random point of its clip, so a crowd does not move in step.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Animator;
}

namespace duskwell {

class RandomAnimation : public dw::Component {
 public:
  std::string _nameAnimation;           // animator state name
  dw::Handle<dw::Animator> _Animator;   // on this object, found at start-up

  void Start() override;
};

}  // namespace duskwell

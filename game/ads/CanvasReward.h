#pragma once
// The reward window's handle as the rest of the game tests it ("is a reward window open?").
// The window's behaviour comes with the rewards; only the open-window slot lives here.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace duskwell {

class CanvasReward : public dw::Component {
 public:
  static inline dw::Handle<CanvasReward> instance;  // the open reward window, or none

  void OnCreate() override { instance = this; }
  void OnDestroy() override {
    if (instance.Get() == this) instance.Reset();
  }
};

}  // namespace duskwell

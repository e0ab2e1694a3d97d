#pragma once
// Grants the reward of a watched video. Placeholder granter: sets the values and raises the
// events of rewards 1, 3 and 4 and always saves; the gift message and the hint (2) come with
// the full reward window set.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace duskwell {

class GiftOsko : public dw::Component {
 public:
  static inline dw::Handle<GiftOsko> instance;  // the granter of the current scene

  void OnCreate() override { instance = this; }
  void OnDestroy() override {
    if (instance.Get() == this) instance.Reset();
  }
  // Grants by ADSOsko::RewardNumber (1 coins, 2 hint, 3 water, 4 food), then saves.
  virtual void _GetReward();
};

}  // namespace duskwell

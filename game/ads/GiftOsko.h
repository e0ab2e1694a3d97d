#pragma once
// Grants the reward of a watched video by ADSOsko::RewardNumber, shows the gift message and
// saves the game (always, even for a number it does not know).
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace duskwell {

class GiftOsko : public dw::Component {
 public:
  static inline dw::Handle<GiftOsko> instance;  // the granter of the current scene
  static constexpr const char* kHintAction = "PodskazkaAction";  // carries out reward 2

  void OnCreate() override { instance = this; }
  void OnDestroy() override {
    if (instance.Get() == this) instance.Reset();
  }
  // 1 +30 coins, 2 the hint, 3 water 100, 4 food 100; then saves.
  virtual void _GetReward();
};

}  // namespace duskwell

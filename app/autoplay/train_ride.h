#pragma once
// The bot on the train: picks up the pistol and the rounds lying on its wagon (looks at each,
// presses E), takes the pistol into the hand, then shoots the monster whenever it comes and the
// money objects the train passes. Told to die, it only watches. Input only.
#include "app/autoplay/gun_hand.h"
#include "engine/core/math.h"
#include "engine/object/handle.h"

namespace dw {
class Scene;
}  // namespace dw

namespace duskwell {

class AutoplayBot;
class Objects;
class ObjectsMoney;

class TrainRide {
 public:
  void Frame(AutoplayBot& bot, dw::Scene& scene);

 private:
  enum Stage { kPickUp, kTake, kFight };
  Objects* NextPickUp(dw::Scene& scene) const;
  // The point to shoot at now, if any: the monster on its way in, else a money object in reach.
  bool ChooseTarget(dw::Scene& scene, dw::Vec3& point);

  Stage stage_ = kPickUp;
  GunHand hand_;
  float pickUpUntil_ = -1;  // then the bot fights with whatever it holds
  float nextReport_ = 0;
  dw::Handle<ObjectsMoney> moneyAimed_;  // traced once each
};

}  // namespace duskwell

#pragma once
// The bot's practice in the lobby's shooting corner: with a weapon and its ammunition in the
// inventory, it walks to the firing line, takes the weapon from the backpack window, aims at a
// standing target and fires until the target goes down. Input only, like the rest of the bot.
#include <string>

#include "app/autoplay/gun_hand.h"
#include "engine/core/math.h"
#include "engine/object/handle.h"

namespace dw {
class Scene;
}  // namespace dw

namespace duskwell {

class AutoplayBot;
class ShootingTarget;

class ShootingRange {
 public:
  // True while the practice runs this frame (the lobby's own steps wait).
  bool Frame(AutoplayBot& bot, dw::Scene& scene);
  [[nodiscard]] bool Done() const { return stage_ == kDone; }

 private:
  enum Stage { kLook, kWalk, kTake, kAim, kDone };
  ShootingTarget* StandingTarget(dw::Scene& scene) const;

  Stage stage_ = kLook;
  std::string weapon_, ammo_;
  dw::Handle<ShootingTarget> aimed_;  // shot at until it goes down
  GunHand hand_;
  float giveUpAt_ = 0;
};

}  // namespace duskwell

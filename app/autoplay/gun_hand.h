#pragma once
// What the bot does with a gun, through input only: takes a weapon from the backpack window
// into the hand (B, the weapon's row, "use"), and turns the view onto a point and pulls the
// trigger there. Shared by the lobby's practice and the train ride.
#include <string>

#include "engine/core/math.h"

namespace dw {
class Scene;
}  // namespace dw

namespace duskwell {

class AutoplayBot;

// Count of a kind in the inventory (0 when none).
int HeldCount(const std::string& kind);

class GunHand {
 public:
  static constexpr float kEyeHeight = 1.2f;  // the view camera above the feet [m]

  // One step of taking `weapon` into the hand; true once the shooting panel is up.
  bool Take(AutoplayBot& bot, dw::Scene& scene, const std::string& weapon);
  // One step of turning towards `point`; true when the view is on it (within `within` degrees).
  bool Turn(AutoplayBot& bot, const dw::Vec3& point, float within = 1.2f);
  // Turns and, once on the point, fires (no faster than a pull each kShotPause).
  void AimAndFire(AutoplayBot& bot, const dw::Vec3& point);
  // Presses E at most every kStepPause: takes whatever the view is on.
  void Interact();
  // Lets go of a trigger pulled last frame; true when it did.
  bool ReleaseTrigger();

 private:
  enum Stage { kOpen, kSelect, kUse, kDone };
  Stage stage_ = kOpen;
  bool keyDown_ = false;
  float next_ = 0;      // no step before this game time
  int clickStage_ = 0;  // 1 button down fed, 0 none
  float gain_ = 3;      // degrees per mouse pixel, learnt
  float lastYaw_ = 0, lastMouse_ = 0;
  bool eDown_ = false;
};

}  // namespace duskwell

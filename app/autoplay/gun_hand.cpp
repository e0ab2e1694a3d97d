/*
 * Turns a wanted weapon or a point in the world into fed input, one small step per call, so the
 * caller has to keep calling. Take moves one way through its stages, while AimAndFire relies on
 * Turn to bring the view round before it pulls. Take, AimAndFire and Interact share the timer
 * next_, so a step of one holds back the others. Trigger and E go down in one call and up in a
 * later one.
 */
#include "app/autoplay/gun_hand.h"
#include "engine/input/actions.h"
#include "game/core/GameActions.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/backpack_steps.h"
#include "app/autoplay/steering.h"
#include "app/autoplay/ui_targets.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "game/combat/CanvasShoot.h"
#include "game/core/StaticS.h"
#include "game/items/BackPack.h"
#include "game/items/Inventory.h"
#include "game/items/ItemViews.h"
#include "game/items/Objects.h"
#include "game/player/FPSController.h"

namespace duskwell {
namespace {

constexpr float kStepPause = 0.6f;   // between window presses [s]
constexpr float kShotPause = 0.35f;  // between trigger pulls, slower than any weapon [s]

float Now() { return dw::Time::time; }

}  // namespace

int HeldCount(const std::string& kind) {
  const auto entry = FindEntry(kind);
  return entry ? entry->_Count : 0;
}

bool GunHand::Take(AutoplayBot& bot, dw::Scene& scene, const std::string& weapon) {
  switch (stage_) {
    case kOpen:
      if (autoplay::OpenBackpackStep(keyDown_, next_, Now(), kStepPause)) stage_ = kSelect;
      return false;
    case kSelect: {
      BackPack* window = BackPack::instance.Get();
      if (Now() < next_ || !window || !window->_Content) return false;
      if (ItemBackPack* row = autoplay::FindBackpackRow(window->_Content->GetComponentsInChildren<ItemBackPack>(), weapon))
        if (auto at = autoplay::ScreenCentre(row->Object())) {
          dw::Trace::Line("autoplay", fmt::format("select {} at ({:.0f}, {:.0f})", weapon, at->x, at->y));
          bot.Press(*at);
          // The stage moves on only after a press; a row without a place on screen is looked for
          // again next call.
          stage_ = kUse;
        }
      return false;
    }
    case kUse: {
      BackPack* window = BackPack::instance.Get();
      if (Now() < bot.nextAction_) return false;
      if (!window) {  // used: the window closed and the panel opened
        stage_ = kDone;
        next_ = Now() + kStepPause;
        // The trigger is pulled with the pointer at the crosshair, clear of every button.
        if (CanvasShoot* panel = scene.FindObjectOfType<CanvasShoot>())
          if (dw::SceneObject* cross = autoplay::FindChild(panel->Object(), "Crosshair"))
            if (auto at = autoplay::ScreenCentre(*cross)) {
              // The move is fed as the new position plus the difference from the old one, so
              // pointer_ has to follow at once or the next difference would be wrong.
              dw::Input::FeedMouseMove(*at, *at - bot.pointer_);
              bot.pointer_ = *at;
            }
        return true;  // the first pull waits out next_
      }
      if (auto at = autoplay::UseButtonAt(*window)) {
        dw::Trace::Line("autoplay", fmt::format("use at ({:.0f}, {:.0f})", at->x, at->y));
        // The stage stays at kUse: the press is repeated, paced by nextAction_, until the window
        // is gone.
        bot.Press(*at);
      }
      return false;
    }
    case kDone: return true;
  }
  return false;
}

bool GunHand::Turn(AutoplayBot& bot, const dw::Vec3& point, float within) {
  FPSController* player = StaticS::_FPSController.Get();
  if (!player) return false;
  // From the view camera itself where there is one: up close a guessed eye height misses.
  const dw::SceneObject* camera = player->_cameraR.Get();
  const dw::Vec3 eye = camera ? camera->GetTransform().Position()
                              : player->GetTransform().Position() + dw::Vec3(0, kEyeHeight, 0);
  const dw::Vec3 to = point - eye;
  const float yaw = autoplay::YawTowards(eye, eye + to);
  const float pitch = glm::degrees(std::atan2(to.y, glm::length(dw::Vec2(to.x, to.z))));
  // Learns the real degrees per pixel from what the last move did. After 20 pixels that turned the
  // body 50 degrees the sample is 2.5, and a gain_ of 3 becomes 0.7 * 3 + 0.3 * 2.5 = 2.85. Moves
  // of 4 pixels or less are too small to divide by, and samples outside 0.05 to 50 are dropped.
  if (std::fabs(lastMouse_) > 4) {
    const float gain = autoplay::WrapDegrees(player->bodyRotationX - lastYaw_) / lastMouse_;
    if (gain > 0.05f && gain < 50) gain_ = 0.7f * gain_ + 0.3f * gain;
  }
  const float yawError = autoplay::WrapDegrees(yaw - player->bodyRotationX);
  const float pitchError = pitch - player->camRotationY;
  lastYaw_ = player->bodyRotationX;
  if (std::fabs(yawError) <= within && std::fabs(pitchError) <= within) {
    // No move is fed this time, so the next call must not learn from the old one.
    lastMouse_ = 0;
    return true;
  }
  // Covers 60% of the error per call, which closes in without swinging past when the gain is a
  // little off: 30 degrees at gain 3 gives 6 pixels. The vertical move has the opposite sign to
  // the pitch error.
  const dw::Vec2 move(std::clamp(yawError / gain_ * 0.6f, -autoplay::kMaxMousePixels, autoplay::kMaxMousePixels),
                      std::clamp(-pitchError / gain_ * 0.6f, -autoplay::kMaxMousePixels, autoplay::kMaxMousePixels));
  bot.HoldLookButton();
  dw::Input::FeedMouseMove(bot.pointer_, move);
  lastMouse_ = move.x;
  return false;
}

bool GunHand::ReleaseTrigger() {
  if (clickStage_ != 1) return false;
  dw::Actions::Feed(actions::kFire, false);
  clickStage_ = 0;
  return true;
}

void GunHand::AimAndFire(AutoplayBot& bot, const dw::Vec3& point) {
  // A call that lets go does nothing else, so down and up never fall in the same call.
  if (ReleaseTrigger()) return;
  if (!Turn(bot, point) || Now() < next_) return;
  dw::Actions::Feed(actions::kFire, true);
  clickStage_ = 1;
  next_ = Now() + kShotPause;
}

void GunHand::Interact() {
  // The release comes before the timer check, so E is held for one call and not for the whole
  // pause.
  if (eDown_) {
    dw::Actions::Feed(actions::kInteract, false);
    eDown_ = false;
    return;
  }
  if (Now() < next_) return;
  dw::Actions::Feed(actions::kInteract, true);
  eDown_ = true;
  next_ = Now() + kStepPause;
}

}  // namespace duskwell

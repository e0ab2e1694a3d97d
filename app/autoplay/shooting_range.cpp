#include "app/autoplay/shooting_range.h"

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
#include "game/combat/ShootingTarget.h"
#include "game/core/StaticS.h"
#include "game/items/BackPack.h"
#include "game/items/Inventory.h"
#include "game/items/ItemViews.h"
#include "game/items/Objects.h"
#include "game/player/FPSController.h"

namespace duskwell {

namespace {

constexpr float kStepPause = 0.6f;      // between window presses [s]
constexpr float kShotPause = 0.35f;     // between trigger pulls, slower than any weapon [s]
constexpr float kAimedWithin = 1.2f;    // degrees off the target's middle
constexpr float kPracticeSeconds = 60;  // then the bot goes on to the night whatever happened
constexpr float kEyeHeight = 1.2f;      // the view camera above the feet [m]

// The weapons the bot knows how to feed, with their ammunition.
const std::pair<const char*, const char*> kWeapons[] = {
    {"glock_17", "ammo_pistols"}, {"deagle", "ammo_pistols"}, {"mp5", "ammo_smgs"},
    {"ak47", "ammo_assaults"},    {"famas", "ammo_assaults"}, {"sawed_gun", "ammo_shotguns"}};

int Held(const char* kind) {
  const auto entry = FindEntry(kind);
  return entry ? entry->_Count : 0;
}

float Now() { return dw::Time::time; }

dw::Vec3 AimPoint(ShootingTarget& target) {
  if (dw::SceneObject* board = target._Board.Get())
    if (dw::SceneObject* face = autoplay::FindChild(*board, "Face")) return face->GetTransform().Position();
  return target.GetTransform().Position() + dw::Vec3(0, 1.35f, 0);
}

}  // namespace

ShootingTarget* ShootingRange::StandingTarget(dw::Scene& scene) const {
  FPSController* player = StaticS::_FPSController.Get();
  if (!player) return nullptr;
  ShootingTarget* best = nullptr;
  float bestDistance = 1e9f;
  for (ShootingTarget* t : scene.FindObjectsOfType<ShootingTarget>()) {
    const float d = glm::distance(t->GetTransform().Position(), player->GetTransform().Position());
    if (!t->Down() && d < bestDistance) best = t, bestDistance = d;
  }
  return best;
}

bool ShootingRange::Frame(AutoplayBot& bot, dw::Scene& scene) {
  if (stage_ == kDone) return false;
  FPSController* player = StaticS::_FPSController.Get();
  if (!player || Now() < 1.5f) return true;
  if (stage_ == kLook) {
    for (const auto& [weapon, ammo] : kWeapons)
      if (Held(weapon) > 0 && Held(ammo) > 0) {
        weapon_ = weapon;
        ammo_ = ammo;
        break;
      }
    dw::SceneObject* line = scene.Find("FiringPoint");
    if (weapon_.empty() || !line || !StandingTarget(scene)) {
      stage_ = kDone;
      return false;
    }
    dw::Trace::Line("autoplay", "practice with " + weapon_);
    giveUpAt_ = Now() + kPracticeSeconds;
    stage_ = kWalk;
  }
  if (Now() > giveUpAt_) {
    dw::Trace::Line("autoplay", "practice given up");
    bot.ReleaseAll();
    stage_ = kDone;
    return false;
  }
  const dw::Vec3 me = player->GetTransform().Position();
  switch (stage_) {
    case kWalk: {
      const dw::Vec3 spot = scene.Find("FiringPoint")->GetTransform().Position();
      if (glm::length(dw::Vec2(spot.x - me.x, spot.z - me.z)) < 0.35f) {
        bot.ReleaseAll();
        stage_ = kOpen;
        next_ = Now() + kStepPause;
      } else {
        bot.WalkTo(scene, *player, spot);
      }
      return true;
    }
    case kOpen:
      if (autoplay::OpenBackpackStep(keyDown_, next_, Now(), kStepPause)) stage_ = kSelect;
      return true;
    case kSelect: {
      BackPack* window = BackPack::instance.Get();
      if (Now() < next_ || !window || !window->_Content) return true;
      if (ItemBackPack* row = autoplay::FindBackpackRow(window->_Content->GetComponentsInChildren<ItemBackPack>(), weapon_))
        if (auto at = autoplay::ScreenCentre(row->Object())) {
          dw::Trace::Line("autoplay", fmt::format("select {} at ({:.0f}, {:.0f})", weapon_, at->x, at->y));
          bot.Press(*at);
          stage_ = kUse;
        }
      return true;
    }
    case kUse: {
      BackPack* window = BackPack::instance.Get();
      if (Now() < bot.nextAction_) return true;
      if (!window) {  // used: the window closed and the panel opened
        stage_ = kAim;
        next_ = Now() + kStepPause;
        // The trigger is pulled with the pointer at the crosshair, clear of every button.
        if (CanvasShoot* panel = scene.FindObjectOfType<CanvasShoot>())
          if (dw::SceneObject* cross = autoplay::FindChild(panel->Object(), "Crosshair"))
            if (auto at = autoplay::ScreenCentre(*cross)) {
              dw::Input::FeedMouseMove(*at, *at - bot.pointer_);
              bot.pointer_ = *at;
            }
        return true;
      }
      if (auto at = autoplay::UseButtonAt(*window)) {
        dw::Trace::Line("autoplay", fmt::format("use at ({:.0f}, {:.0f})", at->x, at->y));
        bot.Press(*at);
      }
      return true;
    }
    case kAim: {
      if (clickStage_ == 1) {
        dw::Input::FeedMouseButton(0, false);
        clickStage_ = 0;
        return true;
      }
      if (ShootingTarget* aimed = aimed_.Get(); aimed && aimed->Down()) {
        dw::Trace::Line("autoplay", "practice done: " + aimed->Object().Name() + " down");
        stage_ = kDone;
        return false;
      }
      ShootingTarget* target = aimed_ ? aimed_.Get() : StandingTarget(scene);
      aimed_ = target;
      if (!target || Held(ammo_.c_str()) <= 0) {
        dw::Trace::Line("autoplay", "practice done");
        stage_ = kDone;
        return false;
      }
      Aim(bot, scene, *target);
      return true;
    }
    default:
      return false;
  }
}

void ShootingRange::Aim(AutoplayBot& bot, dw::Scene&, ShootingTarget& target) {
  FPSController& player = *StaticS::_FPSController;
  const dw::Vec3 eye = player.GetTransform().Position() + dw::Vec3(0, kEyeHeight, 0);
  const dw::Vec3 to = AimPoint(target) - eye;
  const float yaw = autoplay::YawTowards(eye, eye + to);
  const float pitch = glm::degrees(std::atan2(to.y, glm::length(dw::Vec2(to.x, to.z))));
  if (std::fabs(lastMouse_) > 4) {
    const float gain = autoplay::WrapDegrees(player.bodyRotationX - lastYaw_) / lastMouse_;
    if (gain > 0.05f && gain < 50) gain_ = 0.7f * gain_ + 0.3f * gain;
  }
  const float yawError = autoplay::WrapDegrees(yaw - player.bodyRotationX);
  const float pitchError = pitch - player.camRotationY;
  lastYaw_ = player.bodyRotationX;
  if (std::fabs(yawError) > kAimedWithin || std::fabs(pitchError) > kAimedWithin) {
    const dw::Vec2 move(std::clamp(yawError / gain_ * 0.6f, -autoplay::kMaxMousePixels, autoplay::kMaxMousePixels),
                        std::clamp(-pitchError / gain_ * 0.6f, -autoplay::kMaxMousePixels, autoplay::kMaxMousePixels));
    bot.HoldLookButton();
    dw::Input::FeedMouseMove(bot.pointer_, move);
    lastMouse_ = move.x;
    return;
  }
  lastMouse_ = 0;
  if (Now() < next_) return;
  dw::Input::FeedMouseButton(0, true);
  clickStage_ = 1;
  next_ = Now() + kShotPause;
}

}  // namespace duskwell

/*
 * Takes the bot through one target practice, a step a frame: Frame picks a weapon that has
 * ammunition, walks to the firing point, has hand_ take the weapon and then fires until the target
 * is down. stage_ only moves forward, and once it is kDone later calls return false. weapon_,
 * ammo_ and giveUpAt_ are set in the first stage and read by later ones, while aimed_ keeps the
 * chosen target between frames.
 */
#include "app/autoplay/shooting_range.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/bot_clock.h"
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

constexpr float kPracticeSeconds = 60;  // then the bot goes on to the night whatever happened

// The weapons the bot knows how to feed, with their ammunition.
const std::pair<const char*, const char*> kWeapons[] = {
    {"glock_17", "ammo_pistols"}, {"deagle", "ammo_pistols"}, {"mp5", "ammo_smgs"},
    {"ak47", "ammo_assaults"},    {"famas", "ammo_assaults"}, {"sawed_gun", "ammo_shotguns"}};

using autoplay::Now;

dw::Vec3 AimPoint(ShootingTarget& target) {
  // A target with no board, or whose board has no Face below it, is aimed at 1.35 above its own
  // origin.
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
    // Targets already down are skipped, and the strict comparison keeps the first of two equally
    // near ones.
    if (!t->Down() && d < bestDistance) best = t, bestDistance = d;
  }
  return best;
}

bool ShootingRange::Frame(AutoplayBot& bot, dw::Scene& scene) {
  if (stage_ == kDone) return false;
  FPSController* player = StaticS::_FPSController.Get();
  if (!player || Now() < 1.5f) return true;
  if (stage_ == kLook) {
    // The table's order is the preference: with deagle, ak47 and the ammunition of both held,
    // deagle is taken. A weapon without its rounds is passed over.
    for (const auto& [weapon, ammo] : kWeapons)
      if (HeldCount(weapon) > 0 && HeldCount(ammo) > 0) {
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
    // One deadline covers walking, taking and firing together; it is not renewed when a stage
    // ends.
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
      // Only x and z count, so a height difference between player and spot cannot keep the bot
      // from arriving.
      if (glm::length(dw::Vec2(spot.x - me.x, spot.z - me.z)) < 0.35f) {
        bot.ReleaseAll();
        stage_ = kTake;
      } else {
        bot.WalkTo(scene, *player, spot);
      }
      return true;
    }
    case kTake:
      if (hand_.Take(bot, scene, weapon_)) stage_ = kAim;
      return true;
    case kAim: {
      if (hand_.ReleaseTrigger()) return true;
      // Tested before the ammunition, so when the last round fells the target the trace still
      // names it.
      if (ShootingTarget* aimed = aimed_.Get(); aimed && aimed->Down()) {
        dw::Trace::Line("autoplay", "practice done: " + aimed->Object().Name() + " down");
        stage_ = kDone;
        return false;
      }
      // The first choice is kept while its handle holds, so a nearer target does not draw the aim
      // away.
      ShootingTarget* target = aimed_ ? aimed_.Get() : StandingTarget(scene);
      aimed_ = target;
      if (!target || HeldCount(ammo_) <= 0) {
        dw::Trace::Line("autoplay", "practice done");
        stage_ = kDone;
        return false;
      }
      hand_.AimAndFire(bot, AimPoint(*target));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace duskwell

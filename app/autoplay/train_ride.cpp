/*
 * Plays the bot's part on the train, a step a frame: Frame closes windows and traces a status
 * line, then gathers the pistol and rounds, takes the pistol in hand and fights. stage_ never
 * moves back, and the taking is skipped when no pistol is held. NextPickUp feeds the first stage
 * and ChooseTarget the last, while hand_ does the turning, taking and firing. With options_.die
 * set, Frame returns before the stages and only turns towards the monster.
 */
#include "app/autoplay/train_ride.h"

#include <fmt/format.h>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/bot_clock.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/object/scene.h"
#include "game/characters/train/ChooChooCharlie.h"
#include "game/characters/train/ObjectsMoney.h"
#include "game/core/StaticS.h"
#include "game/items/Objects.h"
#include "game/player/FPSController.h"

namespace duskwell {
namespace {

constexpr const char* kWeapon = "glock_17";
constexpr const char* kAmmo = "ammo_pistols";
constexpr float kPickUpSeconds = 20;
constexpr float kMonsterReach = 45;  // the pistol's useful range against the big body [m]
constexpr float kMoneyReach = 30;    // [m]
constexpr int kAmmoForMoney = 12;    // rounds kept back for the monster
constexpr float kMonsterBodyHeight = 3.2f;
constexpr float kMoneyMiddle = 0.45f;

using autoplay::Now;

}  // namespace

Objects* TrainRide::NextPickUp(dw::Scene& scene) const {
  const FPSController* player = StaticS::_FPSController.Get();
  if (!player) return nullptr;
  Objects* best = nullptr;
  // The start value doubles as the limit: an item at or beyond the interact range plus 1 is not
  // chosen, and the nullptr that results ends the picking up.
  float bestDistance = FPSController::kInteractRange + 1;
  for (Objects* o : scene.FindObjectsOfType<Objects>()) {
    if (o->_Name != kWeapon && o->_Name != kAmmo) continue;
    const float d = glm::distance(o->GetTransform().Position(), player->GetTransform().Position());
    if (d < bestDistance) best = o, bestDistance = d;
  }
  return best;
}

bool TrainRide::ChooseTarget(dw::Scene& scene, dw::Vec3& point) {
  const FPSController* player = StaticS::_FPSController.Get();
  if (!player) return false;
  const dw::Vec3 me = player->GetTransform().Position();
  // The monster comes before money, which is not even looked at while the monster has started, is
  // not in state 2 and is nearer than 45 m.
  if (ChooChooCharlie* m = scene.FindObjectOfType<ChooChooCharlie>())
    if (m->_StartGame && m->_State != 2 && glm::distance(m->GetTransform().Position(), me) < kMonsterReach) {
      point = m->GetTransform().Position() + dw::Vec3(0, kMonsterBodyHeight, 0);
      return true;
    }
  // With 12 rounds left no money is shot at; with 13 it still is.
  if (HeldCount(kAmmo) <= kAmmoForMoney) return false;
  // Starting at the reach makes the loop find the nearest object closer than 30 m; point is
  // written only when there is one.
  float best = kMoneyReach;
  bool found = false;
  ObjectsMoney* aimed = nullptr;
  for (ObjectsMoney* money : scene.FindObjectsOfType<ObjectsMoney>()) {
    const dw::Vec3 at = money->GetTransform().Position();
    const float d = glm::distance(at, me);
    if (d < best) best = d, point = at + dw::Vec3(0, kMoneyMiddle, 0), found = true, aimed = money;
  }
  // The handle remembers the last object traced, so the line appears when the aim moves to another
  // one and not on each frame.
  if (aimed && aimed != moneyAimed_.Get()) {
    moneyAimed_ = aimed;
    dw::Trace::Line("autoplay", fmt::format("train: shoot {} at {:.0f} m", aimed->Object().Name(), best));
  }
  return found;
}

void TrainRide::Frame(AutoplayBot& bot, dw::Scene& scene) {
  if (!StaticS::_FPSController || Now() - bot.sceneStart_ < 1.5f) return;
  // The backpack window is opened on purpose while the pistol is taken.
  if (stage_ != kTake && bot.CloseWindows(scene)) return;
  if (Now() > nextReport_) {
    nextReport_ = Now() + 2;
    const FPSController* player = StaticS::_FPSController.Get();
    const ChooChooCharlie* m = scene.FindObjectOfType<ChooChooCharlie>();
    dw::Trace::Line("autoplay", fmt::format("train z={:.0f} lives={} money={} rounds={} monster state={} hp={} at {:.0f} m",
                                            player->GetTransform().Position().z, StaticS::_Lifes, StaticS::_Money,
                                            HeldCount(kAmmo), m ? m->_State : -1, m ? m->_valueLifes : 0,
                                            m ? m->_DistanseToPlayer : 0.0f));
  }
  if (bot.options_.die) {  // watches the monster come for the wagons, unopposed
    if (const ChooChooCharlie* m = scene.FindObjectOfType<ChooChooCharlie>(); m && m->_StartGame)
      hand_.Turn(bot, m->GetTransform().Position() + dw::Vec3(0, kMonsterBodyHeight, 0), 3.0f);
    return;
  }
  // A negative value means not set: the 20 s begin on the first frame that gets this far, not
  // while a window is still being closed.
  if (pickUpUntil_ < 0) pickUpUntil_ = Now() + kPickUpSeconds;
  switch (stage_) {
    case kPickUp: {
      // After the deadline an item still in reach is treated as absent, so one that cannot be
      // picked up does not hold the bot here.
      Objects* item = Now() < pickUpUntil_ ? NextPickUp(scene) : nullptr;
      if (!item) {
        dw::Trace::Line("autoplay", fmt::format("train: holding {} and {} rounds", HeldCount(kWeapon), HeldCount(kAmmo)));
        stage_ = HeldCount(kWeapon) > 0 ? kTake : kFight;
        return;
      }
      // On it: E takes what the view points at.
      if (hand_.Turn(bot, item->GetTransform().Position() + dw::Vec3(0, 0.06f, 0), 2.0f)) hand_.Interact();
      return;
    }
    case kTake:
      if (hand_.Take(bot, scene, kWeapon)) stage_ = kFight;
      return;
    case kFight: {
      // A true result ends the frame, so no new target is chosen and no shot asked for until a
      // later one.
      if (hand_.ReleaseTrigger()) return;
      dw::Vec3 point;
      if (HeldCount(kAmmo) > 0 && ChooseTarget(scene, point)) hand_.AimAndFire(bot, point);
      return;
    }
  }
}

}  // namespace duskwell

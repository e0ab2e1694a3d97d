/*
 * Takes the bot through buying, summoning and schooling a pet as a chain of stages, one step per
 * call of Frame. A stage feeds input and then waits until the game's own state shows the effect,
 * such as a box in the inventory or a pet in the scene, before the next begins. Input goes through
 * the bot, whose aim_ and aimTarget_ are set here for its AimAndPress. One deadline covers the
 * whole chain, and every way out goes through End.
 */
#include "app/autoplay/pet_outing.h"

#include <fmt/format.h>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/backpack_steps.h"
#include "app/autoplay/bot_clock.h"
#include "app/autoplay/steering.h"
#include "app/autoplay/ui_targets.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "game/core/StaticS.h"
#include "game/items/BackPack.h"
#include "game/items/Inventory.h"
#include "game/items/ItemViews.h"
#include "game/items/Objects.h"
#include "game/items/world/TradeObjects.h"
#include "game/pets/CanvasPetControll.h"
#include "game/pets/Capabilities.h"
#include "game/pets/Pets.h"
#include "game/player/FPSController.h"

namespace duskwell {

namespace {

using autoplay::kStepPause;
constexpr float kOutingSeconds = 120;  // then the bot goes on to the night whatever happened
constexpr float kCounterReach = 1.0f;  // stand this far in front of the goods [m]
constexpr float kBeforeTrainer = 1.2f;  // stand this far in front of the trainer's mark [m]

const char* const kBoxes[] = {"dog1Store", "cat1Store", "arcticFox1Store"};

int Held(const std::string& kind) {
  const auto entry = FindEntry(kind);
  return entry ? entry->_Count : 0;
}

using autoplay::Now;

using autoplay::Flat;

}  // namespace

// Lets go of all input and drops the aim, so nothing carries over into the bot's next activity. A
// summary already set is kept; otherwise it becomes "none". kDone is final: Frame returns false
// from then on.
void PetOuting::End(AutoplayBot& bot, const std::string& why) {
  dw::Trace::Line("autoplay", "pet outing: " + why);
  bot.ReleaseAll();
  bot.aim_.reset();
  bot.aimTarget_ = nullptr;
  if (summary_.empty()) summary_ = "none";
  stage_ = kDone;
}

bool PetOuting::Frame(AutoplayBot& bot, dw::Scene& scene) {
  if (stage_ == kDone || !bot.options_.pet) return false;
  FPSController* player = StaticS::_FPSController.Get();
  // Until there is a player and 1.5 s of game time have passed, the outing claims the frame so
  // that the lobby's steps wait too.
  if (!player || Now() < 1.5f) return true;
  if (stage_ == kLook) {
    // Set once, as kLook is left within this same call.
    giveUpAt_ = Now() + kOutingSeconds;
    // There is no break, so with several kinds held the last in kBoxes wins: dog1Store and
    // cat1Store together give cat1Store.
    for (const char* kind : kBoxes)
      if (Held(kind) > 0) box_ = kind;
    if (!box_.empty()) {
      stage_ = kOpen;
    } else {
      // The cheapest box the purse allows.
      TradeObjects* best = nullptr;
      for (TradeObjects* t : scene.FindObjectsOfType<TradeObjects>())
        for (const char* kind : kBoxes)
          if (t->_nameObject == kind && t->_Price <= StaticS::_Money && (!best || t->_Price < best->_Price)) best = t;
      if (!best) {
        End(bot, fmt::format("no pet box held and {} coins buy none", StaticS::_Money));
        return false;
      }
      box_ = best->_nameObject;
      shop_ = &best->Object();
      stage_ = kWalkShop;
    }
    dw::Trace::Line("autoplay", "pet outing with " + box_);
  }
  // Checked before the stages, so a stage whose awaited effect never comes cannot hold the bot for
  // ever.
  if (Now() > giveUpAt_) {
    End(bot, "given up");
    return false;
  }
  const dw::Vec3 me = player->GetTransform().Position();
  Pets* pet = Pets::instance.Get();
  switch (stage_) {
    case kWalkShop: {
      if (!shop_) return End(bot, "the counter is gone"), false;
      const dw::Vec3 goods = shop_->GetTransform().Position();
      // In front of the goods, on the floor: they face the hall.
      dw::Vec3 facing = shop_->GetTransform().Forward();
      // Flattened before normalising, so the full 1.4 m counts along the floor: goods at (2, 1, 5)
      // facing +z give the spot (2, 0, 6.4).
      facing.y = 0;
      const dw::Vec3 spot = dw::Vec3(goods.x, 0, goods.z) + glm::normalize(facing) * (kCounterReach + 0.4f);
      if (Flat(me, spot) < 0.35f) {
        bot.ReleaseAll();
        bot.aim_ = goods + dw::Vec3(0, 0.15f, 0);
        bot.aimTarget_ = shop_.Get();
        stage_ = kBuy;
      } else {
        bot.WalkTo(scene, *player, spot);
      }
      return true;
    }
    case kBuy:
      // The shop is visited only when no box was held, so a count above zero means the purchase
      // went through.
      if (Held(box_) > 0) {
        dw::Trace::Line("autoplay", "bought " + box_);
        bot.aim_.reset();
        bot.aimTarget_ = nullptr;
        stage_ = kGift;
        next_ = Now() + kStepPause;
        return true;
      }
      bot.HoldLookButton();
      bot.AimAndPress(scene, *player);
      return true;
    case kGift:
      if (Now() < next_ || Now() < bot.nextAction_) return true;
      // Closes whatever window offers a Close button, and goes on to the backpack once none is
      // found.
      if (dw::SceneObject* close = autoplay::FindButton(scene, "_Close")) {
        if (auto at = autoplay::ScreenCentre(*close)) bot.Press(*at);
        return true;
      }
      stage_ = kOpen;
      return true;
    case kOpen:
      if (autoplay::OpenBackpackStep(keyDown_, next_, Now(), kStepPause)) stage_ = kSelect;
      return true;
    case kSelect: {
      BackPack* window = BackPack::instance.Get();
      if (Now() < next_ || !window || !window->_Content) return true;
      if (ItemBackPack* row = autoplay::FindBackpackRow(window->_Content->GetComponentsInChildren<ItemBackPack>(), box_))
        if (auto at = autoplay::ScreenCentre(row->Object())) {
          bot.Press(*at);
          stage_ = kUse;
        }
      return true;
    }
    case kUse: {
      BackPack* window = BackPack::instance.Get();
      if (Now() < bot.nextAction_) return true;
      // Pet and window together tell how far things are: a pet and no window is finished, a pet
      // with the window open needs it closed, no pet with the window open needs Use pressed, and
      // neither means wait.
      if (pet && !window) {
        dw::Trace::Line("autoplay", "summoned " + pet->_PetClass->_Class);
        stage_ = kWalkSchool;
        return true;
      }
      if (!window) return true;
      if (pet) {  // summoned; the window stays open until closed
        if (dw::SceneObject* close = autoplay::FindButton(scene, "_Close"))
          if (auto at = autoplay::ScreenCentre(*close)) bot.Press(*at);
        return true;
      }
      if (auto at = autoplay::UseButtonAt(*window)) bot.Press(*at);
      return true;
    }
    case kWalkSchool: {
      auto marks = scene.FindObjectsOfType<PointPetSchool>();
      if (marks.empty() || !pet) return End(bot, "no school or no pet"), false;
      const dw::Vec3 mark = marks.front()->GetTransform().Position();
      // The spot lies 1.2 m from the mark towards negative z.
      const dw::Vec3 spot = mark - dw::Vec3(0, 0, kBeforeTrainer);
      if (Flat(me, spot) < 0.35f) {
        bot.ReleaseAll();
        // The school starts only with the pet near the trainer.
        if (pet->_State == 0 && glm::distance(pet->GetTransform().Position(), mark) < petSchool::kTrainerNear - 0.5f) {
          bot.aim_ = pet->GetTransform().Position() + dw::Vec3(0, 0.2f, 0);
          bot.aimTarget_ = &pet->Object();
          stage_ = kTap;
        }
      } else {
        bot.WalkTo(scene, *player, spot);
      }
      return true;
    }
    case kTap:
      if (!pet) return End(bot, "the pet is gone"), false;
      // The pet window's instance shows that the press on the pet has worked.
      if (CanvasPetControll::instance) {
        bot.aim_.reset();
        bot.aimTarget_ = nullptr;
        stage_ = kChoose;
        next_ = Now() + kStepPause;
        return true;
      }
      // The pet can move, so the aim is taken from its position again on each call.
      bot.aim_ = pet->GetTransform().Position() + dw::Vec3(0, 0.2f, 0);
      bot.HoldLookButton();
      bot.AimAndPress(scene, *player);
      return true;
    case kChoose:
      if (!pet) return End(bot, "the pet is gone"), false;
      // The press on the school button is repeated until the pet's current capability really is
      // the school.
      if (dynamic_cast<petSchool*>(pet->_Capabilitie.Get())) {
        dw::Trace::Line("autoplay", "pet sent to school");
        stage_ = kLessons;
        return true;
      }
      if (Now() < next_ || Now() < bot.nextAction_) return true;
      if (dw::SceneObject* school = autoplay::FindButton(scene, "_CapabilitiesSchool"))
        if (auto at = autoplay::ScreenCentre(*school)) bot.Press(*at);
      return true;
    case kLessons:
      if (!pet) return End(bot, "the pet is gone"), false;
      // The lessons last as long as the pet has a capability set; when it is cleared, they are
      // over.
      if (pet->_Capabilitie) return true;
      // Filled in before End, which would otherwise put "none" there.
      summary_ = fmt::format("{}:{}", pet->_PetClass->_Class, pet->_PetClass->_Skill);
      End(bot, "school done, " + summary_);
      return false;
    default:
      return false;
  }
}

}  // namespace duskwell

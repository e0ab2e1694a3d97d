/*
 * Applies what a consumable gives, tells listeners which need changed, and leaves spending the
 * unit to the base class. Both the use and the description are driven by the kind's Effect, so a
 * new kind needs only its numbers.
 */
#include "game/items/kinds/Consumables.h"

#include <algorithm>

#include "game/core/EventManager.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/player/FPSController.h"
#include "game/player/PlayerParts.h"

namespace duskwell {
namespace {

constexpr int kTextSpeed = 49, kTextFood = 72, kTextWater = 73;

PlayerUpgrades* LiveUpgrades() {
  FPSController* player = LivePlayer();
  return player ? player->_PlayerUpgrades.Get() : nullptr;
}

}  // namespace

int Consumable::_ActionInBackpack() {
  const Refreshment e = Effect();
  if (e.food > 0) {
    // With food at 95, a hotdog01 worth 8 gives 100 and not 103.
    StaticS::_Food = std::min(kNeedCap, StaticS::_Food + e.food);
    EventManager::TriggerEvent("changeFood");
  }
  if (e.water > 0) {
    StaticS::_Water = std::min(kNeedCap, StaticS::_Water + e.water);
    EventManager::TriggerEvent("changeWater");
  }
  if (e.boost > 0)
    if (PlayerUpgrades* up = LiveUpgrades()) up->_SetSpeedBoost(e.boost, e.boostSeconds);
  return Objects::_ActionInBackpack();
}

std::string Consumable::_GetInfoAboutItem() {
  const Refreshment e = Effect();
  // Water wins over food; cupCola01 reads as the speed text followed by the water text.
  const std::string need = TranslateTex::Text(e.water > 0 ? kTextWater : kTextFood);
  return e.boost > 0 ? TranslateTex::Text(kTextSpeed) + need : need;
}

}  // namespace duskwell

/*
 * Turns a coin in the level into money, announces the change, plays a sound and removes the coin.
 */
#include "game/items/coin.h"

#include "engine/object/scene.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/save/save_limits.h"

namespace duskwell {

void coin::_Action() {
  StaticS::_Money = save_limits::AddMoney(StaticS::_Money, _Count);
  // Listeners hear of the change only after the new total is stored.
  EventManager::TriggerEvent("changeMoney");
  PrefabS::LoadAsync("Sounds/Standart/coin", GetTransform().Position());
  Object().SetActive(false);
  dw::Destroy(&Object());
}

}  // namespace duskwell

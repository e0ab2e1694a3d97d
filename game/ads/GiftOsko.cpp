#include "game/ads/GiftOsko.h"

#include "engine/core/log.h"
#include "game/ads/ADSOsko.h"
#include "game/core/EventManager.h"
#include "game/core/save/save_limits.h"
#include "game/core/StaticS.h"
#include "game/core/save/LoadSaveClass.h"

namespace duskwell {

void GiftOsko::_GetReward() {
  switch (ADSOsko::RewardNumber) {
    case 1:
      StaticS::_Money = save_limits::AddMoney(StaticS::_Money, 30);
      EventManager::TriggerEvent("changeMoney");
      break;
    case 3:
      StaticS::_Water = 100;  // set, not added
      EventManager::TriggerEvent("changeWater");
      break;
    case 4:
      StaticS::_Food = 100;
      EventManager::TriggerEvent("changeFood");
      break;
    default:
      dw::LogInfo("GiftOsko: reward {} grants nothing here", ADSOsko::RewardNumber);
      break;
  }
  LoadSaveClass::_SaveData();
}

}  // namespace duskwell

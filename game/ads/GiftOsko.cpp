/*
 * Pays out the reward chosen by ADSOsko::RewardNumber: it changes the shared values in StaticS or
 * starts the hint, shows a message, tells listeners through EventManager and then saves.
 */
#include "game/ads/GiftOsko.h"

#include "engine/core/log.h"
#include "engine/object/scene.h"
#include "engine/reflect/registry.h"
#include "game/ads/ADSOsko.h"
#include "game/core/EventManager.h"
#include "game/core/save/save_limits.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/core/save/LoadSaveClass.h"

namespace duskwell {
namespace {

// The hint lives above this library; it is reached by its registered name.
void StartHint(dw::Scene& scene) {
  std::unique_ptr<dw::Component> action = dw::ComponentRegistry::Get().Make(GiftOsko::kHintAction);
  if (!action) {
    dw::LogError("GiftOsko: component '{}' is not registered", GiftOsko::kHintAction);
    return;
  }
  scene.CreateObject("Podskazka")->Attach(std::move(action));
}

// Water and food: the message comes first, then the value is set.
void FillNeed(int& need, int textId, const char* icon, const char* event) {
  StaticS::_MessageGiftReward(TranslateTex::Text(textId), icon);
  // Set outright, not added: 25 becomes 100, and so does 90.
  need = 100;
  EventManager::TriggerEvent(event);
}

}  // namespace

void GiftOsko::_GetReward() {
  switch (ADSOsko::RewardNumber) {
    case 1:
      StaticS::_Money = save_limits::AddMoney(StaticS::_Money, 30);
      StaticS::_MessageGiftReward("+30 " + TranslateTex::Text(24), "Textures/UI/coins");
      // Raised after _Money has changed, so a listener that reads it sees the new amount.
      EventManager::TriggerEvent("changeMoney");
      break;
    case 2:
      StartHint(GetScene());
      StaticS::_MessageGiftReward(TranslateTex::Text(42), "");
      break;
    case 3:
      FillNeed(StaticS::_Water, 76, "Textures/UI/water", "changeWater");
      break;
    case 4:
      FillNeed(StaticS::_Food, 79, "Textures/UI/food", "changeFood");
      break;
    // An unknown number, such as the initial 0, is logged and changes no value.
    default:
      dw::LogInfo("GiftOsko: reward {} grants nothing", ADSOsko::RewardNumber);
      break;
  }
  // Comes after the switch so that the save holds the new values.
  LoadSaveClass::_SaveData();
}

}  // namespace duskwell

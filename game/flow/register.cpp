/*
 * Registers the task, level and promo-scene components by name, each with the fields and
 * operations chained to its Register call. The hotel mode has its own function for this,
 * RegisterHotelComponents, which is not called from here.
 */
#include "game/flow/register.h"

#include "engine/reflect/registry.h"
#include "engine/ui/text.h"
#include "game/flow/LoadGame.h"
#include "game/flow/TaskTriggerClass.h"
#include "game/flow/TasksManager.h"
#include "game/flow/train/TrainPromo.h"

namespace duskwell {

void RegisterFlowComponents() {
  auto& r = dw::ComponentRegistry::Get();
  r.Register<TasksManager>("TasksManager").Operation("_LoadTask", &TasksManager::_LoadTask);
  r.Register<TaskTriggerClass>("TaskTriggerClass")
      .Field("_IdTask", &TaskTriggerClass::_IdTask)
      .Field("_TaskCompleteDestroy", &TaskTriggerClass::_TaskCompleteDestroy)
      .Field("_TaskCompleteShow", &TaskTriggerClass::_TaskCompleteShow);
  r.Register<TaskCompleteMessage>("TaskCompleteMessage")
      .Field("_textDesc", &TaskCompleteMessage::_textDesc)
      .Operation("_Close", &TaskCompleteMessage::_Close);
  r.Register<LoadGame>("LoadGame");
  r.Register<Level>("Level").Field("_textValue", &Level::_textValue);
  r.Register<LevelDestroy>("LevelDestroy")
      .Field("_LevelStart", &LevelDestroy::_LevelStart)
      .Field("_LevelFinish", &LevelDestroy::_LevelFinish)
      .Field("_LevelAfter", &LevelDestroy::_LevelAfter)
      .Field("_LevelTo", &LevelDestroy::_LevelTo);
  r.Register<EnterRoom>("EnterRoom").Field("_SceneName", &EnterRoom::_SceneName);
  r.Register<LoadPromo>("LoadPromo");
  r.Register<PromoController>("PromoController");
  // The flag that lets the spider rise. If it is already true when the scene runs, the climb
  // begins with the first Update instead of after kRiseDelay, because Update tests only this flag
  // and the height.
  r.Register<ChooChooPromoSpider>("ChooChooPromoSpider").Field("_Start", &ChooChooPromoSpider::_Start);
}

}  // namespace duskwell

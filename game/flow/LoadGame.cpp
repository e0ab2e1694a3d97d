/*
 * Sets up a play scene and runs its clocks. LoadGame starts the shared state, resets the level
 * results, places the standing templates and starts the tasks; each frame it then adds to the play
 * time and, at intervals, drains food and water. The smaller components show the level number,
 * hide objects outside their level range and change scene when the player enters a trigger.
 */
#include "game/flow/LoadGame.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/physics/collider.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/text.h"
#include "game/ads/CanvasReward.h"
#include "game/characters/dialogs/Dialogs.h"
#include "game/core/EventManager.h"
#include "game/core/LevelResults.h"
#include "game/core/PrefabS.h"
#include "game/core/SceneChange.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/flow/TasksManager.h"
#include "game/ui/windows/CanvasSetup.h"

namespace duskwell {

void LoadGame::ResetStatics() {
  LevelResults::_TimeGame = 0;
  LevelResults::_StartMoney = 0;
  LevelResults::_Stars = 0;
}

void LoadGame::OnCreate() {
  // The start-up step runs now, not at the first frame: everything below needs its state.
  StaticS::StartUpOn(Object());
  LevelResults::_TimeGame = 0;
  // Game mode 0 starts with 1 star, mode 2 with 3.
  LevelResults::_Stars = StaticS::_GameMode + 1;
  LevelResults::_StartMoney = StaticS::_Money;
  StaticS::_StatePlayer = "normal";
  StaticS::_GamePause = false;
  Dialogs::_isShowDialog = false;
  dw::Scene& scene = GetScene();
  for (const char* path : kStandingTemplates) {
    dw::SceneObject* placed = dw::Instantiate(PrefabS::Load(path), scene);
    if (std::string_view(path) == "Engine/LoadWorld/CanvasMain") StaticS::_Canvas = placed;
  }
  if (StaticS::_Device != "mobile") CanvasSetup::_hideFirstPersonView = true;
  Object().AddComponent<TasksManager>()->_Initialization();
}

void LoadGame::Update() {
  LevelResults::_TimeGame += dw::Time::deltaTime;
  // At most one point of each is drained per frame, however long that frame took. Both values
  // change before either event goes out, so listeners see them together.
  if (dw::Time::time - _TimerFoodWater <= kNeedsPeriod) return;
  --StaticS::_Food;
  --StaticS::_Water;
  _TimerFoodWater = dw::Time::time;
  EventManager::TriggerEvent("changeWater");
  EventManager::TriggerEvent("changeFood");
  // Only the warnings are held back here; the drain above has already happened.
  if (StaticS::_StatePlayer != "normal" || CanvasReward::instance) return;
  if (StaticS::_Water <= kNeedsWarning && !_CanvasWaterWant)
    _CanvasWaterWant = dw::Instantiate(PrefabS::Load("UI/CanvasWaterWant"), GetScene());
  if (StaticS::_Food <= kNeedsWarning && !_CanvasFoodWant)
    _CanvasFoodWant = dw::Instantiate(PrefabS::Load("UI/CanvasFoodWant"), GetScene());
}

void LoadGame::OnDestroy() {
  dw::Input::SetCursorLocked(false);
  dw::Input::SetCursorVisible(true);
  if (StaticS::_BotsOnScene) StaticS::_BotsOnScene->clear();
}

void Level::Start() {
  if (dw::Text* text = _textValue.Get()) text->SetText("");
  StartSequence(ShowLevel());
}

dw::Sequence Level::ShowLevel() {
  co_await dw::Wait(0.3f);
  // The level is read after the wait, so the label shows its value at that moment.
  if (dw::Text* text = _textValue.Get()) text->SetText(TranslateTex::Text(8) + ": " + std::to_string(StaticS::_LevelPlayer));
}

// -1 marks an unset bound, and one matching rule is enough. With start 2 and finish 4, levels 2 to
// 4 show; adding an after value of 8 also shows 8 and up. With nothing set, the object is hidden
// at every level from Start.
bool LevelDestroy::Shows(int level) const {
  if (_LevelStart != -1 && _LevelFinish != -1 && _LevelStart <= level && level <= _LevelFinish) return true;
  if (_LevelAfter != -1 && level >= _LevelAfter) return true;
  return _LevelTo != -1 && level <= _LevelTo;
}

void LevelDestroy::Start() {
  _Show = Shows(StaticS::_LevelPlayer);
  if (!_Show) Object().SetActive(false);
}

void EnterRoom::OnTriggerEnter(dw::Collider& other) {
  if (_State != 0 || !other.Object().CompareTag("Player")) return;
  // Set before the change begins, so entering again meanwhile does not start a second one.
  _State = 1;
  StartSceneChange(*this, _SceneName, 2.0f);
}

}  // namespace duskwell

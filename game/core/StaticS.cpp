/*
 * Brings up a scene's shared services and the process-wide game state, and builds the loading
 * screens. Start has two stages: the components each scene needs, then the lists and the saved
 * data, once per process. StartUpOn may run Start ahead of the engine, so Start has to tolerate a
 * second call. ResetStatics takes the state back to where the next new StaticS component runs both
 * stages again.
 */
#include "game/core/StaticS.h"
#include "game/core/GameActions.h"

#include <nlohmann/json.hpp>

#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "game/core/EventManager.h"
#include "game/core/Personal.h"
#include "game/core/PrefabS.h"
#include "game/core/localisation/Translate.h"
#include "game/core/save/LoadSaveClass.h"

namespace duskwell {

void StaticS::Start() {
  // Per component: after StartUpOn has called Start, the engine's own call ends here, so no
  // service is added twice.
  if (initializationLocal) return;
  initializationLocal = true;
  Object().AddComponent<EventManager>()->_Initialization();
  Object().AddComponent<Translate>();
  Translate::_Initialization();
  Object().AddComponent<TranslateTex>();
  TranslateTex::_Initialization();
  Object().AddComponent<PrefabS>()->_Initialization();
  PersonalTasks::Initializate();
  // Later scenes stop here, which keeps the lists and progress carried over from earlier ones.
  if (initialization) return;
  // The lists are created before _LoadData, so they already exist when the save is read.
  _BackPack = std::make_shared<BackPackList>();
  _SkinDictionary = std::make_shared<SkinList>();
  _Pets = std::make_shared<PetList>();
  _BotsOnScene = std::make_shared<std::vector<dw::Handle<Bots>>>();
  LoadSaveClass::_LoadData();
  initialization = true;
}

StaticS& StaticS::StartUpOn(dw::SceneObject& host) {
  StaticS* startup = host.GetScene().FindObjectOfType<StaticS>(true);
  if (!startup) startup = host.AddComponent<StaticS>();
  startup->Start();
  return *startup;
}

void StaticS::OnApplicationPause(bool paused) {
  if (paused) {
    // With a window open, _GamePause is already true and _pausedByFocus stays false, so coming
    // back leaves the pause on. In a running game both flags are set here and both are cleared on
    // return.
    if (_GamePause) return;
    _GamePause = true;
    _pausedByFocus = true;
  } else if (_pausedByFocus) {
    _GamePause = false;
    _pausedByFocus = false;
  }
}

void StaticS::ResetStatics() {
  // Components that are already alive keep initializationLocal, so calling Start on them again
  // does nothing; a new StaticS is needed to fill the state.
  actions::DefineGameActions();  // bindings back to their defaults, as in a new process
  initialization = false;
  _pausedByFocus = false;
  _Canvas.Reset();
  _GameMode = 1;
  _GamePause = false;
  _AutoShoot = false;
  _FPSController.Reset();
  _Tasks.reset();
  _BackPack.reset();
  _Pets.reset();
  _SkinDictionary.reset();
  _BotsOnScene.reset();
  _TaskCurrentID = 0;
  _LevelPlayer = 0;
  _Money = 0;
  _Lifes = 0;
  _Food = 100;
  _Water = 100;
  _StatePlayer = "normal";
  _Setup_FPS_view = 0;
  _Setup_Sensitivity = 1.0f;
  _Language.clear();
  _Device = "mobile";
  // Goes with _Tasks.reset() above: were the flag left true, Initializate would skip rebuilding
  // the list.
  PersonalTasks::initialization = false;
  ResetLocalisation();
}

namespace {
// The black screen that covers a scene change; `name` is "LoadADS" or "Loadings".
dw::SceneObject* BuildLoadingScreen(const std::string& name) {
  dw::Scene* scene = dw::Scene::Active();
  if (!scene) return nullptr;
  dw::SceneObject* root = scene->CreateObject(name);
  // Order 99 puts the screen above any canvas with a lower sorting order.
  dw::AddComponentByName(*root, "Canvas", {{"sortingOrder", 99}, {"matchWidthOrHeight", 0.5}});
  dw::AddComponentByName(*root, "Image", {{"color", {0, 0, 0, 1}}, {"raycastTarget", true}});
  dw::SceneObject* label = scene->CreateObject("Text");
  // Anchors from 0 to 1 with a zero sizeDelta stretch the label over the whole root.
  dw::AddComponentByName(*label, "RectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
  // TranslateTex::Text fills its table if that never happened, so the screen can be built before
  // Start has run.
  nlohmann::json text = {{"font", "Fonts/OskoArial"},
                         {"text", TranslateTex::Text(38)},
                         {"horizontalOverflow", "Overflow"},
                         {"verticalOverflow", "Overflow"},
                         {"alignment", "MiddleCenter"},
                         {"fontSize", 24},
                         {"color", {1, 1, 1, 1}}};
  dw::AddComponentByName(*label, "Text", text);
  label->GetTransform().SetParent(&root->GetTransform(), false);
  return root;
}
}  // namespace

void StaticS::_CreateLoading() { BuildLoadingScreen("LoadADS"); }

dw::SceneObject* StaticS::_CreateLoadings() { return BuildLoadingScreen("Loadings"); }

}  // namespace duskwell

/*
 * Starts and ends a hotel night from two trigger zones. The start zone hides the night's objects
 * at creation; on entry it swaps day for night, shuts the doors, moves the respawn marker, places
 * the task content and later scatters coins. The win zone settles the result, takes the night
 * items and changes scene. In both, _State leaves 0 before the work begins, so a second entry does
 * nothing.
 */
#include "game/flow/hotel/HotelZones.h"

#include <string>

#include "engine/core/random.h"
#include "engine/object/scene.h"
#include "engine/physics/collider.h"
#include "engine/reflect/registry.h"
#include "engine/resources/instantiate.h"
#include "game/characters/ClassPoints.h"
#include "game/core/PrefabS.h"
#include "game/core/SceneChange.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/flow/hotel/MurdererTable.h"
#include "game/items/BackPack.h"

namespace duskwell {
namespace {

void SetAll(const std::vector<dw::Handle<dw::SceneObject>>& objects, bool active) {
  for (const auto& h : objects)
    if (dw::SceneObject* o = h.Get()) o->SetActive(active);
}

}  // namespace

// Collects the doors first and calls them afterwards, so a call that changes the scene's objects
// cannot upset the loops. Doors are matched by type name and called through the registry, without
// needing the door class here.
void CloseEveryDoor(dw::Scene& scene) {
  std::vector<dw::Component*> doors;
  for (const auto& object : scene.Objects())
    for (const auto& c : object->Components())
      if (!c->Destroying() && c->TypeName() == "door") doors.push_back(c.get());
  for (dw::Component* d : doors) dw::ComponentRegistry::Get().Call(*d, "_CloseDoor");
}

void DuskwellStartGame::OnCreate() {
  if (dw::SceneObject* murder = _murder.Get()) murder->SetActive(false);
  SetAll(_showObjects, false);
}

void DuskwellStartGame::OnTriggerEnter(dw::Collider& other) {
  if (_State != 0 || !other.Object().CompareTag("Player")) return;
  StartNight();
}

void DuskwellStartGame::StartNight() {
  // Tested again here because this method can also be called without the trigger.
  if (_State != 0) return;
  _State = 1;
  dw::Scene& scene = GetScene();
  dw::Instantiate(PrefabS::Load("UI/CanvasFxBlackWhite"), scene);
  SetAll(_deleteObjects, false);
  SetAll(_showObjects, true);
  CloseEveryDoor(scene);
  if (dw::SceneObject* murder = _murder.Get()) murder->SetActive(true);
  dw::SceneObject* spawn = _spawn.Get();
  // Moves only when both markers exist; otherwise the day position stays.
  if (dw::SceneObject* night = _reSpawn.Get(); spawn && night)
    spawn->GetTransform().SetPosition(night->GetTransform().Position());
  // The task id picks the content: id 3 loads "_Duskwell/Tasks/Task3".
  dw::Instantiate(PrefabS::Load("_Duskwell/Tasks/Task" + std::to_string(StaticS::_TaskCurrentID)), scene);
  StartSequence(ScatterCoins());
  StaticS::_Message(Translate::Text(9), kMessageSeconds, "");
}

dw::Sequence DuskwellStartGame::ScatterCoins() {
  co_await dw::Wait(kCoinDelay);
  for (ClassPoints1* p : GetScene().FindObjectsOfType<ClassPoints1>()) _PointsCoins.emplace_back(p);
  dw::TemplatePtr coin = PrefabS::Load("Objects/coin");
  const dw::Quat none(1, 0, 0, 0);
  // Each pass uses up one random marker. With 8 markers the first 8 passes can each place a coin
  // and the other 12 skip; with 30 markers, 10 get none.
  for (int i = 0; i < kCoinCount; ++i) {
    if (_PointsCoins.empty()) continue;
    // The pick indexes the list and must stay below its size, which shrinks with each pass.
    const int pick = dw::Random::Range(0, static_cast<int>(_PointsCoins.size()));
    if (ClassPoints1* point = _PointsCoins[static_cast<size_t>(pick)].Get()) {
      const dw::Vec3 at = point->GetTransform().Position() + dw::Vec3(0, kCoinLift, 0);
      dw::Instantiate(coin, GetScene(), {.position = &at, .rotation = &none});
    }
    // Removed even if the marker itself is gone, so no marker is picked twice and a lost one costs
    // its pass a coin.
    _PointsCoins.erase(_PointsCoins.begin() + pick);
  }
  // The zone is switched off only here, after the coin sequence has done its work.
  Object().SetActive(false);
}

void DuskwellZoneWin::OnTriggerEnter(dw::Collider& other) {
  if (_State != 0 || !other.Object().CompareTag("Player")) return;
  _State = 1;
  // Stars and money are settled before the scene change is started.
  ApplyHotelWin();
  for (const char* name : kNightItems) BackPack::_DeleteItem(name, 0, true);
  StartSceneChange(*this, "Win");
}

}  // namespace duskwell

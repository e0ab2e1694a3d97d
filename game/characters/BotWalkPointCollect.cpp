/*
 * Runs the fetch cycle shared by both collectors: scan, choose, walk, take, carry, deliver and
 * scan again. _GetAllObjects fills _searchObjects after a delay and sets the state that lets
 * Update go on, so state -1 is only left when a scan ends. The subclasses supply just two
 * decisions, how often an item enters the list and whether to stroll when idle. _ObjectInHand
 * outlives state changes, so an interrupted carrier can resume.
 */
#include "game/characters/BotWalkPointCollect.h"

#include <algorithm>

#include "game/characters/GuestRandom.h"
#include "engine/core/trace.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene.h"
#include "game/characters/SideStep.h"
#include "game/core/EventManager.h"
#include "game/items/Objects.h"

namespace duskwell {
namespace {

constexpr const char* kFinalPointName = "FinalPoint";
constexpr const char* kDeliveryEvent = "FinalPointAction";

}  // namespace

void ItemCollector::Start() {
  Bots::Start();
  _FinalPoint = GetScene().Find(kFinalPointName);
  _State = -1;
  StartSequence(_GetAllObjects());
}

dw::Sequence ItemCollector::_GetAllObjects() {
  co_await dw::Wait(kScanDelay);
  _searchObjects.clear();
  // Each match adds one more handle. An item matched twice beside one matched once fills two of
  // the three slots that ChooseItem draws from.
  for (Objects* item : GetScene().FindObjectsOfType<Objects>())
    for (int n = Matches(item->_Name); n > 0; --n) _searchObjects.emplace_back(item);
  _State = _searchObjects.empty() ? 4 : 0;
}

void ItemCollector::ChooseItem() {
  // Reached when something outside, such as BotHide handing the character back, sets state 0
  // during a delivery; the collector goes on to the final point instead of fetching a second item.
  if (_ObjectInHand) {
    _State = 3;
    return;
  }
  if (_searchObjects.empty()) {
    _State = 4;
    return;
  }
  const auto pick = static_cast<size_t>(GuestRandom::Range(0, static_cast<int>(_searchObjects.size())));
  Objects* item = _searchObjects[pick].Get();
  // The list is as old as the last scan, so the drawn item may be gone by now; a new scan replaces
  // the whole list.
  if (!item) {
    SetAnimate("idle");
    _State = -1;
    StartSequence(_GetAllObjects());
    return;
  }
  _GoToObject = &item->Object();
  const dw::Vec3 at = item->GetTransform().Position();
  if (_CheckPath(at)) {
    if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->SetDestination(at);
    _State = 1;
    return;
  }
  SetAnimate("idle");
  StartSequence(_GetAllObjects());
  // The rescan is already pending. A wanderer strolls in the meantime and a stander waits in -1;
  // when the scan ends it overwrites either state.
  _State = WandersWhenIdle() ? 4 : -1;
}

void ItemCollector::NothingToFetch() {
  if (!WandersWhenIdle()) {
    SetAnimate("idle");
    return;
  }
  _PointGo = RandomSideStep(GetTransform());
  // The state stays 4 here, so the next frame draws another side step.
  if (!SideStepReachable(*this, _PointGo)) {
    SetAnimate("idle");
    return;
  }
  SetAnimate("walk");
  if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->SetDestination(_PointGo);
  _State = 5;
}

void ItemCollector::Update() {
  if (_ControllBot) return;
  const dw::Vec3 here = GetTransform().Position();
  switch (_State) {
    case 0:
      ChooseItem();
      break;
    case 1: {
      SetAnimate("walk");
      dw::SceneObject* item = _GoToObject.Get();
      // Taken by the player or another collector on the way.
      if (!item || !item->ActiveInHierarchy()) {
        _State = 2;
        break;
      }
      if (glm::distance(here, item->GetTransform().Position()) < kReach) {
        // Deactivating the item makes the ActiveInHierarchy test above fail for any other
        // collector on its way to it, which then gives up and rescans.
        item->SetActive(false);
        GetScene().Destroy(item);
        _GoToObject = nullptr;
        _ObjectInHand = true;
        _State = 3;
        if (dw::Trace::Enabled()) dw::Trace::Line("guest", Object().Name() + " took an item");
      }
      break;
    }
    case 2:
      SetAnimate("idle");
      _State = -1;
      StartSequence(_GetAllObjects());
      break;
    case 3: {
      SetAnimate("walk");
      dw::SceneObject* final = _FinalPoint.Get();
      if (!final) break;
      const dw::Vec3 at = final->GetTransform().Position();
      // Set anew each frame, so the carrier follows a final point that moves and recovers its
      // route after an interruption.
      if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->SetDestination(at);
      if (glm::distance(here, at) < kReach) {
        _State = 2;
        EventManager::TriggerEvent(kDeliveryEvent);
        _ObjectInHand = false;
      }
      break;
    }
    case 4:
      NothingToFetch();
      break;
    case 5:
      SetAnimate("walk");
      if (glm::distance(here, _PointGo) < kReach) _State = 0;
      break;
    default:
      break;
  }
}

int BotWalkPointCollectV2::Matches(const std::string& name) const {
  return static_cast<int>(std::count(_searchObjectsName.begin(), _searchObjectsName.end(), name));
}

}  // namespace duskwell

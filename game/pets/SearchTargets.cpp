// The two searches: scan one candidate per frame, walk to the first reachable one within reach,
// mark it and spend the experience.
#include <algorithm>

#include "engine/core/time.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "game/characters/Damage.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/items/Objects.h"
#include "game/items/world/LockByKey.h"
#include "game/items/world/door.h"
#include "game/pets/Capabilities.h"
#include "game/pets/Pets.h"

namespace duskwell {

namespace {

constexpr int kItemNear = 66, kEnemyNear = 68;

// Both overloads give null for an object that has vanished, and together they let the one ScanOne
// template serve item lists and enemy lists alike.
dw::Transform* PlaceOf(const dw::Handle<Objects>& h) { return h ? &h->GetTransform() : nullptr; }
dw::Transform* PlaceOf(const dw::Handle<dw::SceneObject>& h) { return h ? &h->GetTransform() : nullptr; }

// Looks at the candidate at `index`: a reachable one within `within` is returned, an unreachable
// (or vanished) one leaves the list, a far one stays for the next pass. `index` moves on either way.
template <class H>
H ScanOne(std::vector<H>& list, int& index, Pets& pet, float within) {
  H chosen;
  // An empty list still moves the index, so the callers' end-of-list check fires and SearchEnemy
  // gets its chance to refill.
  if (!list.empty()) {
    if (index >= static_cast<int>(list.size())) index = 0;
    dw::Transform* place = PlaceOf(list[index]);
    if (!place) {
      list.erase(list.begin() + index);
    } else if (glm::distance(pet.GetTransform().Position(), place->Position()) <= within) {
      // The path query runs only for a candidate already in range, so a frame costs at most one.
      if (pet._CheckPath(place->Position()))
        chosen = list[index];
      else
        list.erase(list.begin() + index);
    }
  }
  // After an erase the next candidate slides into the freed slot and waits for the following pass:
  // from [A, B, C] at index 0, dropping A leaves [B, C] with the index at 1, so C is looked at
  // next and B after the wrap.
  ++index;
  return chosen;
}

// The exact names exclude items by label; the casts also exclude doors and key locks that carry
// some other name.
bool NeverSearched(const Objects& item) {
  if (item._Name == "coin" || item._Name == "door" || item._Name == "LockByKey") return true;
  return dynamic_cast<const door*>(&item) || dynamic_cast<const LockByKey*>(&item);
}

}  // namespace

void findObjects::Start() {
  // This list is filled once and never refilled, so an item dropped as unreachable stays out for
  // the rest of this search.
  for (Objects* item : GetScene().FindObjectsOfType<Objects>())
    if (!NeverSearched(*item)) _Objects.emplace_back(item);
  Voice();
  StaticS::_Message(TranslateTex::Text(kItemNear), 5.0f, "");
}

void findObjects::Update() {
  Pets* pet = _Pet.Get();
  if (!pet) return;
  if (_State == 0) {
    if (dw::Handle<Objects> found = ScanOne(_Objects, _index, *pet, kCandidateWithin)) {
      // States 1 and 2 follow in this same frame: the code below sets the destination at once, and
      // arrival is tested from the next Update on.
      _State = 1;
      TakePet();
      _ObjectGo = found;
    }
    if (_index >= static_cast<int>(_Objects.size())) _index = 0;
  }
  if (_State == 0) return;
  Objects* target = _ObjectGo.Get();
  if (!target) {
    // Picked up before the pet got there: nothing left to find, nothing spent.
    Finish();
    return;
  }
  if (_State == 1) {
    MoveTo(target->GetTransform().Position());
    _State = 2;
    Voice();
  } else if (_State == 2) {
    dw::NavMeshAgent* agent = pet->_NavMeshAgent.Get();
    if (agent && agent->remainingDistance() <= agent->stoppingDistance) {
      PlaceSign(target->GetTransform().Position() + dw::Vec3(0, 1, 0), &target->Object());
      Finish();
      SpendSkill(kCost);
      Voice();
    }
  }
}

void SearchEnemy::Start() {
  _timeResearch = dw::Time::time;
  FillEnemies();
  Voice();
  StaticS::_Message(TranslateTex::Text(kEnemyNear), 5.0f, "");
}

void SearchEnemy::FillEnemies() {
  // Starting afresh brings back enemies dropped as unreachable, which may have moved to a
  // reachable place since, and adds newly spawned ones.
  _Enemys.clear();
  for (dw::SceneObject* o : GetScene().FindObjectsWithTag("BotEnemy")) _Enemys.emplace_back(o);
}

void SearchEnemy::_ResearchEnemys() {
  // Asked only when a pass has ended and the index is back at 0, so the list is not replaced
  // halfway through a pass.
  if (dw::Time::time - _timeResearch < kRefillEvery) return;
  _timeResearch = dw::Time::time;
  FillEnemies();
}

void SearchEnemy::Update() {
  Pets* pet = _Pet.Get();
  if (!pet) return;
  if (_State == 0) {
    if (dw::Handle<dw::SceneObject> found = ScanOne(_Enemys, _index, *pet, kCandidateWithin)) {
      _State = 1;
      TakePet();
      _ObjectGo = found;
    }
    if (_index >= static_cast<int>(_Enemys.size())) {
      _index = 0;
      _ResearchEnemys();
    }
  }
  if (_State == 0) return;
  dw::SceneObject* enemy = _ObjectGo.Get();
  // The chosen enemy vanished before the pet reached it: the search ends without a sign, a hit or
  // a charge.
  if (!enemy) {
    Finish();
    return;
  }
  const dw::Vec3 at = enemy->GetTransform().Position();
  if (_State == 1) {
    MoveTo(at);
    _State = 2;
    Voice();
  } else if (_State == 2) {
    // An enemy can move, so the destination is renewed each frame and arrival is judged by its
    // present position.
    MoveTo(at);
    if (DistanceTo(at) <= kReached) {
      PlaceSign(at + dw::Vec3(0, 1, 0), enemy);
      // An enemy without a Damage component takes no hit here, yet the search still ends and is
      // charged.
      if (auto* relay = enemy->GetComponent<Damage>()) relay->_SetDamage(kHit);
      Finish();
      SpendSkill(kCost);
      Voice();
    }
  }
}

}  // namespace duskwell

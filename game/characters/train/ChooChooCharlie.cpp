/*
 * Drives the train monster as a state machine stepped once per Update, after a start sequence has
 * gathered markers and wagons. Update first checks the distance to the player and the hit points,
 * either of which can force a retreat, and then runs the step of the current state. _LifesSave
 * links the parts: a wound lowers it, and the end of a retreat restores _valueLifes from it. Lives
 * and money live in StaticS, and events announce their changes.
 */
#include "game/characters/train/ChooChooCharlie.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "game/characters/ClassPoints.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/SceneChange.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"

namespace duskwell {

// At level 3 this adds 15 hit points and 0.6 m/s and leaves a wait of 3.5 s; from level 10 on the
// wait is 0. It adds to the current values, so a second call would scale twice.
void ChooChooCharlie::ScaleForLevel(int level) {
  _valueLifes += 5 * level;
  _ValueSpeed = std::min(_ValueSpeed + 0.2f * static_cast<float>(level), kMaxSpeed);
  _timerWaitState0 = std::max(5.0f - 0.5f * static_cast<float>(level), 0.0f);
}

// Scaling comes before the copies, so the fifth that makes up a wound is taken from the scaled hit
// points.
void ChooChooCharlie::Start() {
  ScaleForLevel(StaticS::_LevelPlayer);
  Bots::Start();
  _LifesSave = _LifesMax = _valueLifes;
  StartSequence(_StartGameVoid());
}

// The lists are gathered once, and Update does nothing until then. Markers or wagons placed later
// are not picked up.
dw::Sequence ChooChooCharlie::_StartGameVoid() {
  co_await dw::Wait(kStartDelay);
  _StartGame = true;
  for (ClassPoints0* p : GetScene().FindObjectsOfType<ClassPoints0>()) _pointsGo.emplace_back(p);
  for (dw::SceneObject* wagon : GetScene().FindObjectsWithTag("Bot")) _Vagons.emplace_back(wagon);
}

// On equal distances the earlier marker wins, since the comparison is strict. Markers that have
// gone are skipped.
dw::Vec3 ChooChooCharlie::NearestPointTo(const dw::Vec3& from) const {
  dw::Vec3 best(0, 0, 0);  // no markers: the zero point
  float bestDistance = 99999;
  for (const auto& handle : _pointsGo) {
    const ClassPoints0* p = handle.Get();
    if (!p) continue;
    const dw::Vec3 at = p->GetTransform().Position();
    const float d = glm::distance(from, at);
    if (d < bestDistance) best = at, bestDistance = d;
  }
  return best;
}

dw::Vec3 ChooChooCharlie::_GetNearPoint() const { return NearestPointTo(GetTransform().Position()); }

// Without a player the monster's own position is used, which gives the same point as
// _GetNearPoint.
dw::Vec3 ChooChooCharlie::_GetNearPointFPSController() const {
  const FPSController* player = StaticS::_FPSController.Get();
  return NearestPointTo(player ? player->GetTransform().Position() : GetTransform().Position());
}

dw::SceneObject* ChooChooCharlie::_GetBotRandom() {
  // Wagons gone since they were gathered are passed over rather than attacked as nothing.
  std::erase_if(_Vagons, [](const dw::Handle<dw::SceneObject>& h) { return !h; });
  if (_Vagons.empty()) return nullptr;
  // The list is not empty here, and the upper bound of the range has to be exclusive for the index
  // to stay inside it.
  return _Vagons[static_cast<size_t>(dw::Random::Range(0, static_cast<int>(_Vagons.size())))].Get();
}

// A wagon 50 m away gives 30 m/s and one 35 m away gives 20. The limits belong to the slower band:
// exactly 40 gives 20, and exactly 30 gives _ValueSpeed.
float ChooChooCharlie::AttackSpeed(float wagonDistance) const {
  // The farther band is tested first, or it could never apply.
  if (wagonDistance > kVeryFarWagon) return kSprintSpeed;
  if (wagonDistance > kFarWagon) return kRunSpeed;
  return _ValueSpeed;
}

void ChooChooCharlie::SetSpeed(float speed) {
  if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->speed = speed;
}

void ChooChooCharlie::SetDestination(const dw::Vec3& point) {
  if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->SetDestination(point);
}

// The target is stored because RetreatingStep measures arrival against _PointGo, not against the
// agent.
void ChooChooCharlie::Retreat() {
  _State = 2;
  _PointGo = _GetNearPoint();
  SetDestination(_PointGo);
}

void ChooChooCharlie::Update() {
  if (!_StartGame) return;
  const FPSController* player = StaticS::_FPSController.Get();
  const dw::Vec3 me = GetTransform().Position();
  if (player) {
    _DistanseToPlayer = glm::distance(me, player->GetTransform().Position());
    if (_DistanseToPlayer > kGiveUpDistance) Retreat();
  }

  // With a maximum of 50 a wound is 10 points: from a saved 50 it triggers at 40, which becomes
  // the new saved value. A retreat begun for another reason leaves _LifesSave alone, so the damage
  // since the last wound is undone on arrival.
  if (_valueLifes <= _LifesSave - WoundStep() && _State != 2) {
    Retreat();
    _LifesSave = _valueLifes;
    SetSpeed(kRunSpeed);
    PrefabS::LoadAsync("Choo-Choo/Sounds/ChooChooDamageBig", me);
  }

  switch (_State) {
    case 0:
      SetAnimate("idle");
      if (dw::Time::time - _timerState0 >= _timerWaitState0) {
        _Bot = _GetBotRandom();
        // With no wagon left the state stays 0 and the choice is tried again on the next update.
        if (_Bot) _State = 1;
      }
      break;
    case 1: AttackStep(); break;
    case 2: RetreatingStep(); break;
    default: break;
  }
}

void ChooChooCharlie::AttackStep() {
  dw::SceneObject* wagon = _Bot.Get();
  if (!wagon) {  // the wagon went: choose again
    _State = 0;
    return;
  }
  SetAnimate("walk");
  const dw::Vec3 target = wagon->GetTransform().Position();
  const float distance = glm::distance(GetTransform().Position(), target);
  SetDestination(target);
  SetSpeed(AttackSpeed(distance));
  if (distance >= kReachWagon) return;
  SetAnimate("attack");
  // Leaving state 1 at once makes one arrival cost one life, not one per frame spent in reach.
  Retreat();
  StaticS::_Lifes -= 1;
  EventManager::TriggerEvent("changeLifes");
  PrefabS::LoadAsync("UI/CanvasBlood", GetTransform().Position());
  PrefabS::LoadAsync("Choo-Choo/Sounds/soundDamage", GetTransform().Position());
}

void ChooChooCharlie::RetreatingStep() {
  // A last hit taken during an attack also ends here: the wound check in Update has already
  // switched to state 2 in the same frame.
  if (_valueLifes <= 0 && _StateLoadEndScene == 0) {
    _StateLoadEndScene = 1;
    SetAnimate("death");
    _TeleporteT(GetTransform().Position());
    StartSequence(_LoadScene("Win"));
    return;
  }
  // Once the win is requested this keeps the beaten monster from healing, teleporting and paying
  // again.
  if (_StateLoadEndScene == 1) return;
  SetAnimate("walk");
  SetSpeed(kSprintSpeed);
  if (glm::distance(GetTransform().Position(), _PointGo) >= kReachPoint) return;
  // Saved at 40 and shot down to 25 on the way, it comes back with 40.
  _valueLifes = _LifesSave;  // what it took on the way is forgotten
  _TeleporteT(_GetNearPointFPSController());
  _State = 0;
  StaticS::_Money += kRetreatPay;
  EventManager::TriggerEvent("changeMoney");
}

// The name is taken by value, so the suspended sequence owns its copy.
dw::Sequence ChooChooCharlie::_LoadScene(std::string sceneName) { co_await SceneChange(std::move(sceneName), 2.0f); }

}  // namespace duskwell

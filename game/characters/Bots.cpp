/*
 * Holds what the characters share: finding their animator and agent, listing themselves in
 * StaticS::_BotsOnScene, switching animations, testing paths and teleporting. A subclass with its
 * own Start has to call this one first, because without the agent handle _CheckPath fails for
 * every point.
 */
#include "game/characters/Bots.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene_object.h"
#include "game/core/StaticS.h"

namespace duskwell {

void Bots::Start() {
  _Animator = _Model ? _Model->GetComponent<dw::Animator>() : nullptr;
  navMeshPath.Clear();
  _NavMeshAgent = Object().GetComponent<dw::NavMeshAgent>();
  if (_NavMeshAgent) _NavMeshAgent->speed = _ValueSpeed;
  // The list is made by the start-up component; a scene without one still keeps its bots.
  if (!StaticS::_BotsOnScene) StaticS::_BotsOnScene = std::make_shared<std::vector<dw::Handle<Bots>>>();
  StaticS::_BotsOnScene->push_back(this);
}

void Bots::OnDestroy() {
  auto& list = StaticS::_BotsOnScene;
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [this](const dw::Handle<Bots>& h) { return h.Get() == this; });
  if (it != list->end()) list->erase(it);
}

// AnimT2 remembers the last request, so repeating it each frame costs nothing. Clearing AnimT2
// forces the flags to be written again.
void Bots::SetAnimate(const std::string& AnimT) {
  if (AnimT == AnimT2) return;
  AnimT2 = AnimT;
  dw::Animator* animator = _Animator.Get();
  if (!animator) return;
  for (const char* flag : kAnimationFlags) animator->SetBool(flag, false);
  animator->SetBool(AnimT, true);
}

bool Bots::_CheckPath(const dw::Vec3& point) {
  dw::NavMeshAgent* agent = _NavMeshAgent.Get();
  if (!agent) return false;
  agent->CalculatePath(point, navMeshPath);
  // A partial path, one that ends short of the point, counts as unreachable.
  return navMeshPath.status == dw::NavMeshPathStatus::Complete;
}

void Bots::_TeleporteT(const dw::Vec3& point) {
  if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) {
    // The old path is dropped before the warp, and the new destination is the arrival point
    // itself, so the character stays there until given another.
    agent->SetStopped(true);
    agent->ResetPath();
    agent->Warp(point);
    // The stop only ends the old path; the next destination walks again.
    agent->SetStopped(false);
    agent->SetDestination(point);
  }
  GetTransform().SetPosition(point);
}

// The cast drops the fraction: damage of 2.7 takes 2, and 0.9 takes nothing.
void Bots::Damage(float damage) { _valueLifes -= static_cast<int>(damage); }

}  // namespace duskwell

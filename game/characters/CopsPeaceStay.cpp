/*
 * Ties the chase to a post: activation records the officer's position, and both ways back from a
 * hunt teleport it there and set the at-post state. That state only raises the idle flag until a
 * call signal replaces it.
 */
#include "game/characters/CopsPeaceStay.h"

#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene_object.h"
#include "game/core/StaticS.h"

namespace duskwell {

dw::Sequence CopsPeaceStay::__Activate() {
  co_await dw::Wait(kActivateDelay);
  _State = kAtPost;
  _Activate = true;
  _spawnPosition = GetTransform().Position();
  if (StaticS::_GameMode == 2) {
    _ValueSpeed = kHardSpeed;
    if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->speed = kHardSpeed;
  }
}

// Ghost mode has no police at all.
bool CopsPeaceStay::HoldsStill() { return StaticS::_GameMode == 0; }

void CopsPeaceStay::PlayerDiedElsewhere() {
  _TeleporteT(_spawnPosition);
  _State = kAtPost;
}

void CopsPeaceStay::OtherState() {
  // Update sends every state it has no case for here, so the test is needed.
  if (_State == kAtPost) SetAnimate("idle");
}

void CopsPeaceStay::RecoverAfterKill() {
  _TeleporteT(_spawnPosition);
  DropDeathCamera();
  _State = kAtPost;
}

}  // namespace duskwell

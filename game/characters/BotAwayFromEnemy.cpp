/*
 * Drives a guest through a state machine that runs between two sets of markers. Half a second
 * after Start, _ActivateBot copies the marker positions, sends the guest to its nearest save point
 * and opens the gate for Update. From then on Update measures the distance to the player each
 * frame and switches state. State 0 hands over to ChooseRunPoint, which leaves its choice in
 * _PointGo for the running states. Nothing moves while another component holds _ControllBot.
 */
#include "game/characters/BotAwayFromEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/navmesh.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene.h"
#include "game/characters/ClassPoints.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"

namespace duskwell {

dw::Vec3 NearestPoint(const std::vector<dw::Vec3>& points, const dw::Vec3& from) {
  dw::Vec3 best{0, 0, 0};
  float bestDistance = 0;
  bool any = false;
  for (const dw::Vec3& p : points) {
    const float d = glm::distance(p, from);
    if (!any || d < bestDistance) {
      best = p;
      bestDistance = d;
      any = true;
    }
  }
  return best;
}

void BotAwayFromEnemy::Start() {
  Bots::Start();
  StartSequence(_ActivateBot());
}

void BotAwayFromEnemy::SetDestination(const dw::Vec3& p) {
  if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->SetDestination(p);
}

void BotAwayFromEnemy::ClearPath() {
  if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->ResetPath();
}

dw::Sequence BotAwayFromEnemy::_ActivateBot() {
  co_await dw::Wait(kActivateDelay);
  // Without a controller the handle stays empty, and Update then places the player at 1e9 on each
  // axis, too far off to disturb any rest.
  if (FPSController* fps = StaticS::_FPSController.Get()) player = &fps->Object();
  // Positions are copied once, so a marker moved later has no effect on the guest.
  for (ClassPoints0* p : GetScene().FindObjectsOfType<ClassPoints0>()) runPointsList.push_back(p->GetTransform().Position());
  for (ClassPoints1* p : GetScene().FindObjectsOfType<ClassPoints1>()) savePointsList.push_back(p->GetTransform().Position());
  nearestSavePoint = NearestPoint(savePointsList, GetTransform().Position());
  SetDestination(nearestSavePoint);
  _Activate = true;
  _State = 4;
}

dw::Sequence BotAwayFromEnemy::_RestartSearch() {
  co_await dw::Wait(kRetryDelay);
  _State = 0;
}

// Keeps the run points with a complete path, then takes the one with the smallest angle to the
// player's forward direction among those more than minRunDistance away in a straight line.
void BotAwayFromEnemy::ChooseRunPoint() {
  reachableRunPointsList.clear();
  for (const dw::Vec3& p : runPointsList)
    if (_CheckPath(p)) reachableRunPointsList.push_back(p);
  if (reachableRunPointsList.empty()) {
    // Update has no case for this value, so the guest does nothing until _RestartSearch sets 0 and
    // the paths are tested again.
    _State = kNoRunPoint;
    StartSequence(_RestartSearch());
    return;
  }
  const dw::SceneObject* target = player.Get();
  const dw::Vec3 from = target ? target->GetTransform().Position() : dw::Vec3(0);
  const dw::Vec3 forward = target ? target->GetTransform().Forward() : dw::kForward;
  const dw::Vec3 here = GetTransform().Position();
  // Above the 180 degrees acos can yield, so the first point far enough away is accepted.
  float bestAngle = 360;
  for (const dw::Vec3& p : reachableRunPointsList) {
    if (!(glm::distance(p, here) > minRunDistance)) continue;
    const dw::Vec3 v(p.x - from.x, 0, p.z - from.z);
    const float lengths = glm::length(v) * glm::length(forward);
    float angle = 0;
    // With forward (0, 0, 1) and v (10, 0, 10), the dot product 10 over 14.14 gives about 45
    // degrees. The clamp stops rounding from pushing the ratio past 1, where acos returns NaN. A
    // point directly above or below the player has no direction and counts as 0 degrees.
    if (lengths >= 1e-15f) angle = std::acos(std::clamp(glm::dot(v, forward) / lengths, -1.0f, 1.0f)) * 57.29578f;
    // Strictly smaller: of equal angles the earlier point stays.
    if (angle < bestAngle) {
      bestAngle = angle;
      _PointGo = p;
    }
  }
  _State = 1;
}

void BotAwayFromEnemy::Update() {
  if (!_Activate || _ControllBot) return;
  const dw::Vec3 here = GetTransform().Position();
  if (StaticS::_GamePause) {
    _StatePauseBot = 1;
    SetDestination(here);
    return;
  }
  // The pause replaced the agent's destination with the guest's own position, so the first frame
  // after it has to set _PointGo again.
  if (_StatePauseBot == 1) {
    _StatePauseBot = 0;
    SetDestination(_PointGo);
  }
  const dw::SceneObject* target = player.Get();
  const dw::Vec3 playerAt = target ? target->GetTransform().Position() : dw::Vec3(1e9f);
  const float toPlayer = glm::distance(here, playerAt);
  const bool sameFloor = std::abs(here.y - playerAt.y) < kSameFloor;
  switch (_State) {
    case 0:
      ChooseRunPoint();
      break;
    case 1:
      SetDestination(_PointGo);
      _State = 2;
      break;
    case 2: {
      SetAnimate("walk");
      if (glm::distance(here, _PointGo) >= kArrived) break;
      _State = 3;
      ClearPath();
      std::vector<dw::Vec3> onMesh;
      for (const dw::Vec3& p : savePointsList) {
        dw::NavMeshHit hit;
        if (dw::NavMesh::SamplePosition(GetScene(), p, hit, kSaveOnMesh)) onMesh.push_back(hit.position);
      }
      nearestSavePoint = NearestPoint(onMesh, here);
      break;
    }
    case 3:
      SetAnimate("idle");
      if (toPlayer < kRunAgain && sameFloor) {
        // With the save point 30 m from the guest and 45 m from the player it sets off; with the
        // player 25 m from it the guest keeps resting.
        _State = 0;
      } else if (glm::distance(here, nearestSavePoint) < glm::distance(playerAt, nearestSavePoint)) {
        _PointGo = nearestSavePoint;
        SetDestination(_PointGo);
        _State = 4;
      }
      break;
    case 4:
      SetAnimate("walk");
      // Arrival is handled before the player test, so a guest arriving with the player 15 m away
      // ends the frame in state 0, not 5.
      if (glm::distance(here, nearestSavePoint) < kArrived) {
        _State = 5;
        ClearPath();
      }
      // Any floor: a player this close on the way back sends it running again.
      if (toPlayer < kRunAgain) _State = 0;
      break;
    case 5:
      SetAnimate("idle");
      if (toPlayer < kDisturbSave && sameFloor) _State = 0;
      break;
    default:
      break;
  }
}

}  // namespace duskwell

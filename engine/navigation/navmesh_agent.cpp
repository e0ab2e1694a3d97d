/*
 * Ties an agent component to its scene's NavigationSystem and to one slot in the Detour crowd.
 * Enabling registers it; disabling or destroying takes it off. Reading that slot needs system_,
 * then a built world, then a crowdIndex_ of 0 or more, so the checks run in that order. Movement
 * itself is left to the system.
 */
#include "engine/navigation/navmesh_agent.h"

#include <DetourCrowd.h>

#include "engine/navigation/detour_world.h"
#include "engine/navigation/navigation_system.h"
#include "engine/object/scene.h"

namespace dw {

NavigationSystem* NavMeshAgent::System() const { return system_; }

void NavMeshAgent::OnEnable() { GetScene().System<NavigationSystem>().AddAgent(*this); }

void NavMeshAgent::OnDisable() {
  if (system_) system_->RemoveAgent(*this);
}

void NavMeshAgent::OnDestroy() {
  if (system_) system_->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  if (!system_) return false;
  // Can make the navmesh on first use, so crowdIndex_ is looked at only afterwards.
  if (!system_->EnsureReady()) return false;
  if (crowdIndex_ < 0) return false;
  return system_->Request(*this, target);
}

void NavMeshAgent::SetStopped(bool stopped) {
  stopped_ = stopped;
  if (system_ && system_->world_ && crowdIndex_ >= 0) system_->PushParams(*this);
}

void NavMeshAgent::ResetPath() {
  // Cleared even without a crowd slot, so no queued or held-back destination outlives the reset.
  requestQueued_ = false;
  retarget_ = false;
  coasting_ = false;
  if (system_ && system_->world_ && crowdIndex_ >= 0) system_->world_->crowd->resetMoveTarget(crowdIndex_);
}

bool NavMeshAgent::Warp(const Vec3& position) {
  if (!system_ || !system_->EnsureReady()) return false;
  Vec3 nearest;
  // Probes before changing anything: a miss returns with the queued request and the placement
  // untouched.
  if (!system_->world_->Nearest(position, NavigationSystem::kSnapExtents, *system_->world_->crowd->getFilter(0),
                                nearest))
    return false;
  requestQueued_ = false;
  return system_->PlaceAgent(*this, position, false);
}

float NavMeshAgent::remainingDistance() const { return system_ ? system_->Remaining(*this) : 0.0f; }

bool NavMeshAgent::hasPath() const {
  if (!system_ || !system_->world_ || crowdIndex_ < 0) return false;
  // Coasting counts as having a path whatever the crowd's own target state says.
  return coasting_ || system_->world_->crowd->getAgent(crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
  if (!system_ || !system_->world_ || crowdIndex_ < 0) return requestQueued_;
  const unsigned char s = system_->world_->crowd->getAgent(crowdIndex_)->targetState;
  return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

Vec3 NavMeshAgent::velocity() const {
  if (!system_ || !system_->world_ || crowdIndex_ < 0) return Vec3(0);
  return nav_detail::V(system_->world_->crowd->getAgent(crowdIndex_)->vel);
}

bool NavMeshAgent::CalculatePath(const Vec3& target, NavMeshPath& path) const {
  // Goes down from the object to the surface: at y 1.5 with baseOffset 0.5 the path starts from y
  // 1.
  const Vec3 from = GetTransform().Position() - Vec3(0, baseOffset, 0);
  return GetScene().System<NavigationSystem>().CalculatePath(from, target, NavMesh::kAllAreas, path);
}

}  // namespace dw

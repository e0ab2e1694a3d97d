// NavigationSystem: the agents on the crowd (placement, requests, the step, write-back).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <DetourCommon.h>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/navigation/detour_world.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene.h"
#include "engine/object/scene_object.h"

namespace dw {
namespace {

using nav_detail::F;
using nav_detail::V;

constexpr float kArriveDistance = 0.05f;  // [m] closer than this to the end, the walk is over
constexpr float kTeleportDistance = 0.01f;  // [m] a transform moved farther than this by code is a warp
constexpr float kTurnMinSpeed = 0.1f;     // [m/s] slower than this, the facing is kept
constexpr float kCreepSpeed = 0.3f;       // [m/s] braking never slows below this before the end
// A destination within this of the one being walked to or computed moves that path's end instead
// of restarting the search: a chase renews its target every frame, and a restarted search for a
// long detour never finishes.
constexpr float kRetargetDistance = 3.0f;  // [m]
constexpr float kTargetReached = 0.1f;     // [m] how near the moved path end must come to the target

bool Pending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Length of the visible corners when they reach the end of the path; -1 when the end is farther.
float VisibleEndDistance(const dtCrowdAgent& ag) {
  if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return -1;
  float d = 0;
  Vec3 at = V(ag.npos);
  for (int i = 0; i < ag.ncorners; ++i) {
    const Vec3 c = V(&ag.cornerVerts[i * 3]);
    d += glm::distance(at, c);
    at = c;
  }
  return d;
}

// Moves the end of the path being followed to a nearby `target` without a new search where the
// surface allows, else replans from that path; false when there is no path to keep.
bool Retarget(dtCrowdAgent& ag, dtNavMeshQuery& query, const dtQueryFilter& filter, dtPolyRef ref,
              const Vec3& target) {
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.corridor.getPathCount() == 0) return false;
  if (ag.corridor.moveTargetPosition(F(target), &query, &filter) &&
      glm::distance(V(ag.corridor.getTarget()), target) <= kTargetReached) {
    ag.targetRef = ag.corridor.getLastPoly();
    dtVcopy(ag.targetPos, ag.corridor.getTarget());
    return true;
  }
  // The crowd's own replan: a search that keeps the path being followed while it runs.
  ag.targetRef = ref;
  dtVcopy(ag.targetPos, F(target));
  ag.targetPathqRef = DT_PATHQ_INVALID;
  ag.targetReplan = true;
  ag.targetState = DT_CROWDAGENT_TARGET_REQUESTING;
  return true;
}

float WrapDegrees(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

}  // namespace

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  agents_.push_back(&agent);
  agent.system_ = this;
  agent.hasWritten_ = false;
  // Placement waits for the navmesh; it is made on first use, once the scene's colliders exist.
  if (world_) PlaceAgent(agent, agent.GetTransform().Position() - Vec3(0, agent.baseOffset, 0), true);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
  UnplaceAgent(agent);
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
  agent.system_ = nullptr;
  agent.requestQueued_ = false;
}

void NavigationSystem::UnplaceAgent(NavMeshAgent& agent) {
  if (world_ && agent.crowdIndex_ >= 0) world_->crowd->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.coasting_ = false;
  agent.retarget_ = false;
}

void NavigationSystem::PushParams(NavMeshAgent& agent) {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(agent.radius, 0.05f, world_->maxAgentRadius);
  p.height = std::max(agent.height, 0.1f);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.maxSpeed = agent.stopped_ ? 0.0f : std::max(agent.speed, 0.0f);
  // The query range stays for far agents too: seeing fewer walls and neighbours jams doors.
  p.collisionQueryRange = p.radius * 12.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                  DT_CROWD_SEPARATION;
  if (agent.detailed_) {
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;  // a navmesh ray per agent per frame
    p.obstacleAvoidanceType = nav_detail::kAvoidNear;
  } else {
    p.pathOptimizationRange = p.radius * 15.0f;
    p.obstacleAvoidanceType = nav_detail::kAvoidFar;
  }
  p.separationWeight = 2.0f;
  p.queryFilterType = 0;
  p.userData = &agent;
  if (agent.crowdIndex_ >= 0)
    world_->crowd->updateAgentParameters(agent.crowdIndex_, &p);
  else
    agent.crowdIndex_ = world_->crowd->addAgent(F(agent.written_ - Vec3(0, agent.baseOffset, 0)), &p);
}

bool NavigationSystem::PlaceAgent(NavMeshAgent& agent, const Vec3& position, bool logFailure) {
  UnplaceAgent(agent);
  if (!world_) return false;
  Vec3 nearest;
  if (!world_->Nearest(position, kSnapExtents, *world_->crowd->getFilter(0), nearest)) {
    if (logFailure)
      LogWarning("navigation: agent '{}' at ({:.2f}, {:.2f}, {:.2f}) is not near the navmesh; it waits for a Warp",
                 agent.Object().Name(), position.x, position.y, position.z);
    return false;
  }
  agent.written_ = nearest + Vec3(0, agent.baseOffset, 0);
  PushParams(agent);
  if (agent.crowdIndex_ < 0) {
    LogError("navigation: crowd is full ({} agents, navmesh.maxAgents); agent '{}' stays off", settings_.maxAgents,
             agent.Object().Name());
    return false;
  }
  agent.GetTransform().SetPosition(agent.written_);
  agent.hasWritten_ = true;
  if (agent.requestQueued_) {
    agent.requestQueued_ = false;
    Request(agent, agent.destination_);
  }
  return true;
}

bool NavigationSystem::Request(NavMeshAgent& agent, const Vec3& target) {
  if (!world_ || agent.crowdIndex_ < 0) return false;
  Vec3 snapped;
  const dtPolyRef ref = world_->Nearest(target, kSnapExtents, *world_->crowd->getFilter(0), snapped);
  if (!ref) return false;
  const bool nearby = !agent.coasting_ && glm::distance(snapped, agent.destination_) <= kRetargetDistance;
  agent.destination_ = snapped;
  agent.retarget_ = false;
  if (nearby) {
    if (Pending(*world_->crowd->getAgent(agent.crowdIndex_))) {
      agent.retarget_ = true;
      return true;
    }
    dtCrowdAgent& ag = *world_->crowd->getEditableAgent(agent.crowdIndex_);
    if (Retarget(ag, *world_->query, *world_->crowd->getFilter(ag.params.queryFilterType), ref, snapped)) return true;
  }
  agent.coasting_ = false;
  return world_->crowd->requestMoveTarget(agent.crowdIndex_, ref, F(snapped));
}


float NavigationSystem::Remaining(const NavMeshAgent& agent) const {
  if (!world_ || agent.crowdIndex_ < 0) return agent.requestQueued_ ? std::numeric_limits<float>::infinity() : 0.0f;
  const dtCrowdAgent& ag = *world_->crowd->getAgent(agent.crowdIndex_);
  if (agent.coasting_) return glm::distance(V(ag.npos), agent.coastTarget_);
  if (Pending(ag)) return std::numeric_limits<float>::infinity();
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
  if (const float visible = VisibleEndDistance(ag); visible >= 0) return visible;
  // The crowd sees only a few corners ahead. A shortest path through the corridor runs on from its
  // last visible corner as the shortest path from there, so that tail is pulled once and kept
  // while the corner and the corridor beyond it stay the same (a full pull every frame cost more
  // than the crowd step).
  const dtPolyRef* path = ag.corridor.getPath();
  const int count = ag.corridor.getPathCount();
  int from = -1;
  if (ag.ncorners > 0)
    for (int i = 0; i < count && from < 0; ++i)
      if (path[i] == ag.cornerPolys[ag.ncorners - 1]) from = i;
  const bool fromCorner = from >= 0;
  const Vec3 start = fromCorner ? V(&ag.cornerVerts[(ag.ncorners - 1) * 3]) : V(ag.npos);
  if (!fromCorner) from = 0;
  Fnv1a hash;
  hash.Bytes(path + from, static_cast<size_t>(count - from) * sizeof(dtPolyRef));
  for (const float f : {start.x, start.y, start.z, ag.corridor.getTarget()[0], ag.corridor.getTarget()[1],
                        ag.corridor.getTarget()[2]})
    hash.Value(f);
  hash.Value(count - from);
  const std::uint64_t key = hash.Get();
  if (tails_.size() <= static_cast<size_t>(agent.crowdIndex_)) tails_.resize(static_cast<size_t>(agent.crowdIndex_) + 1);
  PathTail& tail = tails_[static_cast<size_t>(agent.crowdIndex_)];
  if (tail.key != key || !tail.valid) {
    constexpr int kMax = 512;
    float corners[kMax * 3];
    int n = 0;
    world_->query->findStraightPath(F(start), ag.corridor.getTarget(), path + from, count - from, corners, nullptr,
                                    nullptr, &n, kMax);
    float d = 0;
    Vec3 at = start;
    for (int i = 0; i < n; ++i) {
      d += glm::distance(at, V(&corners[i * 3]));
      at = V(&corners[i * 3]);
    }
    tail = {key, d, true};
  }
  // Corners up to the last visible one, then the kept tail.
  float d = 0;
  Vec3 at = V(ag.npos);
  if (fromCorner)
    for (int i = 0; i < ag.ncorners; ++i) {
      d += glm::distance(at, V(&ag.cornerVerts[i * 3]));
      at = V(&ag.cornerVerts[i * 3]);
    }
  return d + tail.length;
}

void NavigationSystem::UpdateDetail() {
  const std::vector<Vec3>* focus = &focusPoints_;
  if (focusPoints_.empty()) {
    // The tag lookup walks every object: at most once a second (60 steps) while there is no player.
    if (player_ && !player_->ActiveInHierarchy()) player_.Reset();
    if (!player_ && --playerLookupWait_ <= 0) {
      player_ = scene_.FindWithTag("Player");
      playerLookupWait_ = 60;
    }
    focusScratch_.clear();
    if (SceneObject* p = player_.Get()) focusScratch_.push_back(p->GetTransform().Position());
    focus = &focusScratch_;
  }
  if (focus->empty()) {
    for (NavMeshAgent* a : agents_) a->detailed_ = true;
    return;
  }
  const float nearSq = detailRadius_ * detailRadius_;
  const float farSq = (detailRadius_ + kDetailHysteresis) * (detailRadius_ + kDetailHysteresis);
  for (NavMeshAgent* a : agents_) {
    float best = std::numeric_limits<float>::infinity();
    for (const Vec3& f : *focus) {
      const Vec3 d = (a->written_ - f) * Vec3(1, kDetailHeightWeight, 1);
      best = std::min(best, glm::dot(d, d));
    }
    if (best <= nearSq) a->detailed_ = true;
    else if (best > farSq) a->detailed_ = false;
  }
}

void NavigationSystem::StepAgents(float dt) {
  dtCrowd& crowd = *world_->crowd;
  UpdateDetail();
  for (NavMeshAgent* a : agents_) {
    if (a->hasWritten_ && glm::distance(a->GetTransform().Position(), a->written_) > kTeleportDistance) {
      const Vec3 to = a->GetTransform().Position() - Vec3(0, a->baseOffset, 0);
      if (!PlaceAgent(*a, to, false)) a->hasWritten_ = false;  // left off the navmesh; stays where code put it
    }
    if (a->crowdIndex_ < 0) continue;
    if (a->retarget_ && !Pending(*crowd.getAgent(a->crowdIndex_))) Request(*a, a->destination_);
    PushParams(*a);
    // Braking: the crowd only slows within two radii of the end; with a stopping distance
    // the agent must brake earlier to halt there: v = sqrt(2 a d) over the distance left.
    const dtCrowdAgent& ag = *crowd.getAgent(a->crowdIndex_);
    if (a->autoBraking && !a->stopped_ && a->stoppingDistance > 0 && ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
      const float end = VisibleEndDistance(ag);
      if (end >= 0) {
        dtCrowdAgentParams p = ag.params;
        const float room = std::max(0.0f, end - a->stoppingDistance);
        p.maxSpeed = std::min(p.maxSpeed, std::sqrt(2 * p.maxAcceleration * room) + kCreepSpeed);
        crowd.updateAgentParameters(a->crowdIndex_, &p);
      }
    }
  }
  if (dt > 0) crowd.update(dt, nullptr);
  for (NavMeshAgent* a : agents_) {
    if (a->crowdIndex_ < 0) continue;
    const dtCrowdAgent& ag = *crowd.getAgent(a->crowdIndex_);
    const float stopAt = std::max(a->stoppingDistance, kArriveDistance);
    if (a->coasting_) {
      Vec3 to = a->coastTarget_ - V(ag.npos);
      to.y = 0;
      const float d = glm::length(to);
      const float left = d - a->stoppingDistance;
      if (left <= std::max(kArriveDistance, a->speed * dt * 0.5f)) {
        crowd.resetMoveTarget(a->crowdIndex_);
        a->coasting_ = false;
      } else {
        // Full speed, cut only in the last frame so it halts on the stopping point.
        const Vec3 vel = a->stopped_ ? Vec3(0) : to / d * std::min(a->speed, dt > 0 ? left / dt : a->speed);
        crowd.requestMoveVelocity(a->crowdIndex_, F(vel));
      }
    } else if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
      const float end = VisibleEndDistance(ag);
      if (end >= 0 && end <= stopAt) {
        crowd.resetMoveTarget(a->crowdIndex_);
      } else if (end >= 0 && !a->autoBraking && end <= ag.params.radius * 2 + a->stoppingDistance) {
        // The crowd slows agents within two radii of the end; past that point steer by velocity.
        a->coasting_ = true;
        a->coastTarget_ = V(&ag.cornerVerts[(ag.ncorners - 1) * 3]);
      }
    }
    WriteBack(*a, dt);
  }
}

void NavigationSystem::WriteBack(NavMeshAgent& agent, float dt) {
  const dtCrowdAgent& ag = *world_->crowd->getAgent(agent.crowdIndex_);
  Transform& t = agent.GetTransform();
  agent.written_ = V(ag.npos) + Vec3(0, agent.baseOffset, 0);
  agent.hasWritten_ = true;
  t.SetPosition(agent.written_);
  const float vx = ag.vel[0], vz = ag.vel[2];
  if (vx * vx + vz * vz < kTurnMinSpeed * kTurnMinSpeed || agent.angularSpeed <= 0) return;
  const Vec3 f = t.Forward();
  const float current = glm::degrees(std::atan2(f.x, f.z));  // positive yaw turns +Z towards +X
  const float wanted = glm::degrees(std::atan2(vx, vz));
  const float delta = WrapDegrees(wanted - current);
  const float step = agent.angularSpeed * dt;
  const float yaw = std::fabs(delta) <= step ? wanted : current + std::copysign(step, delta);
  t.SetRotation(QuatFromEulerDegrees(Vec3(0, yaw, 0)));
}

int NavigationSystem::ActiveAgentCount() const {
  return static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](auto* a) { return a->crowdIndex_ >= 0; }));
}

}  // namespace dw

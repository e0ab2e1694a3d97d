#pragma once
// A character that walks the navmesh. While enabled it stands on the scene's crowd; its object's
// position and facing are written by NavigationSystem::BeforeUpdate each frame. Moving the
// transform from code teleports the agent there (as Warp) on the next step.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/navigation/navmesh.h"
#include "engine/object/component.h"

namespace dw {

class NavigationSystem;

class NavMeshAgent : public Component {
 public:
  // Data fields (changes take effect on the next step).
  float speed = 3.5f;          // top speed [m/s]
  float angularSpeed = 120;    // turn rate towards the walking direction [degrees/s]
  float acceleration = 8;      // [m/s^2]
  float stoppingDistance = 0;  // the walk ends this far before the destination [m]
  float radius = 0.5f;         // [m]; [Limit: <= 4x the navmesh agentRadius, at least 2]
  float height = 2;            // [m]
  bool autoBraking = true;     // slow down on the final approach; off keeps full speed to the end
  float baseOffset = 0;        // the object stands this far above the navmesh surface [m]

  // Plans a walk to the navmesh point nearest `target` (within NavigationSystem::kSnapExtents).
  // False when the agent is not on the navmesh or the target is nowhere near it.
  bool SetDestination(const Vec3& target);
  [[nodiscard]] Vec3 destination() const { return destination_; }
  // A stopped agent keeps its path and brakes; clearing the flag walks on.
  [[nodiscard]] bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped);
  // Drops the path; the agent brakes where it is.
  void ResetPath();
  // Puts the agent at the navmesh point nearest `position` at once, with no path. False (and
  // nothing moves) when no navmesh point is near.
  bool Warp(const Vec3& position);
  // Distance along the path to its end [m]: 0 with no path, infinity while the path is pending.
  [[nodiscard]] float remainingDistance() const;
  [[nodiscard]] bool hasPath() const;
  [[nodiscard]] bool pathPending() const;
  [[nodiscard]] Vec3 velocity() const;
  // True while the agent stands on the crowd (enabled and on the navmesh).
  [[nodiscard]] bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // False while the agent is far from every focus point and steers cheaply (see NavigationSystem).
  [[nodiscard]] bool steersInDetail() const { return detailed_; }
  // Path from the agent's position; does not move it. See NavMesh::CalculatePath.
  bool CalculatePath(const Vec3& target, NavMeshPath& path) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavigationSystem;
  NavigationSystem* System() const;

  NavigationSystem* system_ = nullptr;  // set while registered
  int crowdIndex_ = -1;
  Vec3 destination_{0, 0, 0};
  Vec3 written_{0, 0, 0};       // last position written to the transform
  bool hasWritten_ = false;
  bool requestQueued_ = false;  // destination given before the agent was on the crowd
  bool retarget_ = false;       // a nearby destination given while a path was computed; sent after it
  bool stopped_ = false;
  bool coasting_ = false;       // autoBraking off: the final straight is walked at full speed
  bool detailed_ = true;        // full-quality steering (near a focus point)
  Vec3 coastTarget_{0, 0, 0};
};

}  // namespace dw

#pragma once
// Navmesh queries for game code: paths with a status, and the nearest navmesh point.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace dw {

class Scene;

enum class NavMeshPathStatus : std::uint8_t {
  Complete,  // ends at the target
  Partial,   // ends at the reachable point nearest the target (closed room, blocked door)
  Invalid,   // no path: start or target is off the navmesh, or no navmesh
};

// A path result, meant to be kept and reused (no allocation once its corners have grown).
class NavMeshPath {
 public:
  std::vector<Vec3> corners;  // start first, end last; on the navmesh surface
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::Invalid;
  }
  [[nodiscard]] float Length() const;
};

struct NavMeshHit {
  Vec3 position{0, 0, 0};  // nearest point on the navmesh
  float distance = 0;      // from the source [m]
  int area = -1;           // area index of the poly (0 = walkable); -1 when nothing was hit
  bool hit = false;
};

struct NavMesh {
  static constexpr int kAllAreas = -1;
  // Path over the areas in `areaMask` (bit i = area i). True when a complete or partial path
  // was found; `path.status` tells which.
  static bool CalculatePath(Scene& scene, const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path);
  // Nearest navmesh point within `maxDistance` metres of `source` (3D distance). False, with
  // hit.hit false, when there is none that close.
  static bool SamplePosition(Scene& scene, const Vec3& source, NavMeshHit& hit, float maxDistance,
                             int areaMask = kAllAreas);
};

}  // namespace dw

/*
 * Forwards the static navmesh queries to the scene's NavigationSystem and measures finished paths.
 */
#include "engine/navigation/navmesh.h"

#include "engine/navigation/navigation_system.h"
#include "engine/object/scene.h"

namespace dw {

// Sums from the second corner, so a path with no corner or one measures 0; (0,0,0), (3,0,0),
// (3,0,4) gives 3 + 4 = 7.
float NavMeshPath::Length() const {
  float total = 0;
  for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

bool NavMesh::CalculatePath(Scene& scene, const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path) {
  return scene.System<NavigationSystem>().CalculatePath(from, to, areaMask, path);
}

bool NavMesh::SamplePosition(Scene& scene, const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
  return scene.System<NavigationSystem>().SamplePosition(source, hit, maxDistance, areaMask);
}

}  // namespace dw

/*
 * Registers a box obstacle with the scene's NavigationSystem on enable and removes it on disable
 * or destroy, if still registered.
 */
#include "engine/navigation/navmesh_obstacle.h"

#include "engine/navigation/navigation_system.h"
#include "engine/object/scene.h"

namespace dw {

void NavMeshObstacle::OnEnable() { GetScene().System<NavigationSystem>().AddObstacle(*this); }

void NavMeshObstacle::OnDisable() {
  if (system_) system_->RemoveObstacle(*this);
}

void NavMeshObstacle::OnDestroy() {
  if (system_) system_->RemoveObstacle(*this);
}

}  // namespace dw

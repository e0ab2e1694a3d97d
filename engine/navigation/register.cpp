/*
 * Describes the two navigation component types to the component registry, each under a text name
 * with member pointers for its data fields. Each chain starts with Register for one type, and the
 * Field and Operation calls after it belong to that type. NavMeshAgent alone also exposes a
 * method, ResetPath.
 */
#include "engine/navigation/register.h"

#include "engine/navigation/navmesh_agent.h"
#include "engine/navigation/navmesh_obstacle.h"
#include "engine/reflect/registry.h"

namespace dw {

void RegisterNavigationComponents() {
  ComponentRegistry::Get()
      .Register<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Operation("ResetPath", &NavMeshAgent::ResetPath);
  ComponentRegistry::Get()
      .Register<NavMeshObstacle>("NavMeshObstacle")
      .Field("center", &NavMeshObstacle::center)
      .Field("size", &NavMeshObstacle::size)
      .Field("carve", &NavMeshObstacle::carve);
}

}  // namespace dw

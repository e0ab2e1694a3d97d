// Registration of the level objects that are not picked up.
#include "engine/reflect/registry.h"
#include "engine/navigation/navmesh_obstacle.h"
#include "engine/physics/colliders.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/items/world/Breakables.h"
#include "game/items/world/FruitPlants.h"
#include "game/items/world/LockByKey.h"
#include "game/items/world/RigidbodyObjectSpawn.h"
#include "game/items/world/TradeObjects.h"
#include "game/items/world/door.h"
#include "game/items/world/wood_repeat.h"

namespace duskwell {

// Ties type names to the component classes and lists which members can be reached by name.
// Run-time state, such as the door's Open flag or the message handles, is left out.
void RegisterWorldObjects() {
  auto& r = dw::ComponentRegistry::Get();
  // _Count, the units sold per tap, is not listed because it is inherited and not declared by
  // TradeObjects.
  r.Register<TradeObjects>("TradeObjects")
      .Inherit("Objects")
      .Field("_Price", &TradeObjects::_Price)
      .Field("_nameObject", &TradeObjects::_nameObject)
      .Field("_oneCopy", &TradeObjects::_oneCopy);
  r.Register<flower_purpleA>("flower_purpleA").Inherit("TradeObjects");
  r.Register<LockByKey>("LockByKey").Inherit("Objects").Field("_name", &LockByKey::_name);
  // The parent named is Objects, although the C++ base is DeferredTapObject, which adds no fields.
  // Both operations set a definite state, so calling one twice leaves the door as the first call
  // did, unlike a tap.
  r.Register<door>("door")
      .Inherit("Objects")
      .Field("Angle", &door::Angle)
      .Operation("_OpenDoor", &door::_OpenDoor)
      .Operation("_CloseDoor", &door::_CloseDoor);
  r.Register<box>("box").Inherit("Objects");
  r.Register<bricks_block>("bricks_block")
      .Inherit("Objects")
      .Field("bricks", &bricks_block::bricks);
  r.Register<woods_block>("woods_block")
      .Inherit("Objects")
      .Field("woods", &woods_block::woods);
  // The class never looks up these handles or _alpha itself, so they must be supplied from
  // outside. _DefaultMaterial is absent because OnCreate reads it from the renderer.
  r.Register<wood_repeat>("wood_repeat")
      .Inherit("Objects")
      .Field("_MeshRenderer", &wood_repeat::_MeshRenderer)
      .Field("_BoxCollider", &wood_repeat::_BoxCollider)
      .Field("_alpha", &wood_repeat::_alpha)
      .Field("_NavMeshObstacle", &wood_repeat::_NavMeshObstacle);
  r.Register<apple_tree>("apple_tree").Field("_apples", &apple_tree::_apples);
  r.Register<raspberry_bush>("raspberry_bush").Field("_raspberrys", &raspberry_bush::_raspberrys);
  r.Register<RigidbodyObjectSpawn>("RigidbodyObjectSpawn").Field("_timeLife", &RigidbodyObjectSpawn::_timeLife);
}

}  // namespace duskwell

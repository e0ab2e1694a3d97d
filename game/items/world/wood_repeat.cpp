/*
 * Turns a ghost structure into a built one. OnCreate makes the collider a trigger and puts on the
 * ghost material; _Action takes the boards and reverses both, once only.
 */
#include "game/items/world/wood_repeat.h"

#include <string>

#include "engine/navigation/navmesh_obstacle.h"
#include "engine/physics/colliders.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/EventManager.h"
#include "game/items/Inventory.h"
#include "game/items/world/WorldObject.h"

namespace duskwell {
namespace {
constexpr int kTextBoardsNeeded = 44;
}  // namespace

void wood_repeat::OnCreate() {
  if (dw::BoxCollider* box = _BoxCollider.Get()) box->isTrigger = true;
  if (dw::MeshRenderer* r = _MeshRenderer.Get()) {
    // Must be kept before the ghost material replaces it, because _Action puts this one back.
    _DefaultMaterial = r->MaterialAt(0);
    if (_alpha) r->SetMaterial(0, _alpha);
  }
}

void wood_repeat::_Action() {
  if (Built()) return;
  std::shared_ptr<BackPacks> boards = FindEntry(kBoards);
  // With _Count 5, five boards build it and leave an entry of 0; four only show the message,
  // ending in " - 5".
  if (!boards || boards->_Count < _Count) {
    ShowOnce(_message, kTextBoardsNeeded, " - " + std::to_string(_Count));
    return;
  }
  _State = 1;
  boards->_Count -= _Count;
  EventManager::TriggerEvent("updateBackPack", std::string());
  if (dw::MeshRenderer* r = _MeshRenderer.Get(); r && _DefaultMaterial) r->SetMaterial(0, _DefaultMaterial);
  if (dw::BoxCollider* box = _BoxCollider.Get()) box->isTrigger = false;
  if (dw::NavMeshObstacle* obstacle = _NavMeshObstacle.Get()) obstacle->SetEnabled(false);
}

}  // namespace duskwell

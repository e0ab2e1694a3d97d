/*
 * Compares the kind name of the held tool with the lock's own, then either removes the whole lock
 * object or shows a message.
 */
#include "game/items/world/LockByKey.h"

#include "engine/object/scene.h"
#include "game/items/world/WorldObject.h"

namespace duskwell {
namespace {
constexpr int kTextKeyRequired = 31;
}  // namespace

void LockByKey::_Action() {
  // An empty hand also gives an empty name, so a lock with no _name is refused here instead of
  // opening to bare hands.
  if (HeldTool() != _name || _name.empty()) {
    ShowOnce(_message, kTextKeyRequired);
    return;
  }
  PlaySoundAt("Sounds/Standart/click", GetTransform().Position());
  Object().SetActive(false);
  dw::Destroy(&Object());
}

}  // namespace duskwell

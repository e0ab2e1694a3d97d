#include "game/characters/train/Poezd.h"

#include "engine/core/time.h"
#include "engine/object/layers.h"
#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"

namespace duskwell {

bool Poezd::Carries(const dw::Vec3& feet) {
  dw::RaycastHit hit;
  // The player's own capsule is not what it stands on.
  static const std::uint32_t mask = dw::Layers::kDefaultRaycast & ~(1u << dw::Layers::NameToLayer("Player"));
  if (!dw::Physics::Raycast(GetScene(), feet + dw::Vec3(0, 0.5f, 0), dw::Vec3(0, -1, 0), 1.5f, hit, mask) ||
      !hit.object)
    return false;
  for (const dw::Transform* t = &hit.object->GetTransform(); t; t = t->Parent())
    if (&t->Object() == &Object()) return true;
  return false;
}

void Poezd::LateUpdate() {
  const dw::Vec3 step(0, 0, kSpeed * dw::Time::deltaTime);
  FPSController* player = StaticS::_FPSController.Get();
  // Asked before the floor moves, so the ray still finds the wagon under the feet.
  const bool aboard = player && Carries(player->GetTransform().Position());
  GetTransform().SetPosition(GetTransform().Position() + step);
  if (!aboard) return;
  // Moved through the controller so the wagon's walls still hold the player.
  dw::CharacterController* cc = player->m_CharacterController.Get();
  if (cc && cc->Enabled()) cc->Move(step);
  else player->GetTransform().SetPosition(player->GetTransform().Position() + step);
}

}  // namespace duskwell

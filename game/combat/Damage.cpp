/*
 * Carries damage from the collider that was struck to the object that owns the hit points.
 */
#include "game/combat/Damage.h"

#include "engine/object/scene_object.h"
#include "game/combat/IDamageable.h"

namespace duskwell {

void Damage::_SetDamage(float damage) {
  dw::SceneObject* target = _TargetObject.Get();
  if (!target) return;
  if (IDamageable* d = target->GetComponent<IDamageable>()) d->Damage(damage);
}

}  // namespace duskwell

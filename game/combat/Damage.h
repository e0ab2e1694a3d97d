#pragma once
// The hit relay: sits on the colliders that rays hit and passes the damage on to the character
// that owns them. The shooter places _FX and _FXSound at the hit point itself.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
}

namespace duskwell {

class Damage : public dw::Component {
 public:
  dw::Handle<dw::SceneObject> _TargetObject;  // usually the character's root
  std::string _FX;                            // resource path of the hit effect
  std::string _FXSound;                       // resource path of the hit sound

  // Forwards to the IDamageable on _TargetObject; nothing happens when there is none.
  void _SetDamage(float damage);
};

}  // namespace duskwell

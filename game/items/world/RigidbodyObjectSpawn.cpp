/*
 * Gives a dropped object a physics body and watches it until one of two ends. Freeze makes the
 * body kinematic and removes only this component, so the object stays; if _timeLife runs out
 * first, the whole object goes.
 */
#include "game/items/world/RigidbodyObjectSpawn.h"

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/physics/rigidbody.h"

namespace duskwell {

void RigidbodyObjectSpawn::OnCreate() {
  _Rigidbody = Object().GetComponent<dw::Rigidbody>();
  if (!_Rigidbody) _Rigidbody = Object().AddComponent<dw::Rigidbody>();
}

void RigidbodyObjectSpawn::Update() {
  // A key that lands on a floor must stay there: lying still settles it as a trigger would.
  if (dw::Rigidbody* body = _Rigidbody.Get()) {
    // A single frame at kRestSpeed or faster sets the sum back to 0: 0.2 s still, one fast frame
    // and 0.2 s still do not freeze it.
    still_ = glm::length(body->Velocity()) < kRestSpeed ? still_ + dw::Time::deltaTime : 0.0f;
    if (still_ >= kRestSeconds) {
      Freeze();
      return;
    }
  }
  _timeLife -= dw::Time::deltaTime;
  if (_timeLife > 0) return;
  Object().SetActive(false);
  dw::Destroy(&Object());
}

void RigidbodyObjectSpawn::OnTriggerEnter(dw::Collider&) {
  dw::Transform& t = GetTransform();
  t.SetPosition(t.Position() + dw::Vec3(0, kSettleLift, 0));
  Freeze();
}

void RigidbodyObjectSpawn::Freeze() {
  if (dw::Rigidbody* body = _Rigidbody.Get()) body->isKinematic = true;
  dw::Destroy(this);
}

}  // namespace duskwell

#pragma once
// A dropped object (a key out of a broken box): it falls, freezes 0.3 m up where it first meets
// a trigger volume or where it comes to rest, and is removed if it is still falling after
// _timeLife seconds (it fell out of the level).
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Rigidbody;
}  // namespace dw

namespace duskwell {

class RigidbodyObjectSpawn : public dw::Component {
 public:
  static constexpr float kSettleLift = 0.3f;
  static constexpr float kRestSpeed = 0.05f;   // [m/s] slower than this counts as lying still
  static constexpr float kRestSeconds = 0.3f;
  float _timeLife = 5;

  void OnCreate() override;
  void Update() override;
  void OnTriggerEnter(dw::Collider& other) override;

 private:
  void Freeze();
  dw::Handle<dw::Rigidbody> _Rigidbody;
  float still_ = 0;
};

}  // namespace duskwell

#pragma once
// A practice target: a board on a stand that takes hits through a Damage relay on its board,
// shows each hit as a rising number, tips over backwards when its hit points run out, and stands
// up again whole a few seconds later.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/combat/IDamageable.h"

namespace dw {
class SceneObject;
}

namespace duskwell {

class ShootingTarget : public dw::Component, public IDamageable {
 public:
  static constexpr float kDownDegrees = 85;  // top away from the shooter
  static constexpr float kTipSpeed = 360;  // [degrees/s]

  int _valueLifes = 10;                    // hit points
  int _MaxLifes = 10;
  float _StandUpAfter = 3;                 // [s] lying down
  float _LabelHeight = 1.9f;               // damage numbers appear this high above the stand [m]
  dw::Handle<dw::SceneObject> _Board;      // tips about its local X axis

  void OnCreate() override;
  void Update() override;
  void Damage(float damage) override;

  [[nodiscard]] bool Down() const { return down_; }

 private:
  dw::Sequence StandUpLater();
  bool down_ = false;
  float tilt_ = 0;  // [degrees] now
};

}  // namespace duskwell

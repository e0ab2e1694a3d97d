#pragma once
// A barrel, box or chest by the track: breaks after a few shots and pays its coins; one the
// train has left far behind is cleared away.
#include "engine/object/component.h"
#include "game/characters/IDamageable.h"

namespace duskwell {

class ObjectsMoney : public dw::Component, public IDamageable {
 public:
  static constexpr float kClearDistance = 100;  // [m]

  int _Lifes = 1;
  int _Money = 2;

  void Start() override;
  void Update() override;
  // Hit points fall by the amount truncated toward zero.
  void Damage(float damage) override;
  void _CheckLifes();

 private:
  void Remove();
  bool gone_ = false;  // paid or cleared; later hits this frame count for nothing
};

}  // namespace duskwell

#pragma once
// Small companions of the player controller: the jump button, ladder volumes and the body
// model's footstep and kick sounds.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace duskwell {

// On the jump button; also reads Space, so one must exist in every scene with a player.
class ButtobJump : public dw::Component {
 public:
  static inline dw::Handle<ButtobJump> instance;
  bool _clickJump = false;    // a jump is requested; the controller consumes it on the ground
  float _timeInterval = 0;    // game time of the last accepted press [s]

  static constexpr float kRepeatGuard = 0.1f;  // presses closer than this are ignored [s]

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void _Click();
};

// A trigger volume: the player climbs (no gravity, forward input goes up) while inside.
class LadderController : public dw::Component {
 public:
  void OnTriggerEnter(dw::Collider& other) override;
  void OnTriggerExit(dw::Collider& other) override;
};

// On a body model: animation events call _Step and _Kick.
class ModelSounds : public dw::Component {
 public:
  int _nextStep = 0;  // 0..3

  void Start() override;
  void _Step();
  void _Kick();
};

}  // namespace duskwell

#pragma once
// Timers that remove one-shot objects: a pause-aware self-destruct, and the lifetime of the
// sound objects placed through the template pool.
#include "engine/object/component.h"

namespace duskwell {

// Counts down only while the game is not paused; then deactivates and destroys its object.
class DestroyObject : public dw::Component {
 public:
  float _TimeLeft = 5;  // [s]
  void Update() override;
};

// On every one-shot sound template, listed before its AudioSource: a sound created farther than
// kHearing from the player is removed before it plays. Counts down also while paused.
class sound3D : public dw::Component {
 public:
  float _TimerLeft = 5;  // [s]
  bool _CheckDistanceToPlayer = true;
  // Set by a creator right around the instantiation to keep the next sound at any distance.
  static inline bool _nextSkipsDistanceCheck = false;

  static constexpr float kHearing = 15.0f;  // [m], straight line

  void OnCreate() override;
  void Update() override;
};

}  // namespace duskwell

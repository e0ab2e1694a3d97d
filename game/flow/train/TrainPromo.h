#pragma once
// The train mode's promotional scene: a stage to film, not to play. Its start-up, the HUD it
// shows, and the monster that rears up over the landscape a while into the shot.
#include "engine/object/component.h"

namespace duskwell {

// The scene's start-up: brings up the global state as a level does.
class LoadPromo : public dw::Component {
 public:
  // At creation, so the HUD placed after it finds the bus it listens on.
  void OnCreate() override;
};

// Makes the scene's HUD the interface layer the game's windows attach under.
class PromoController : public dw::Component {
 public:
  void Start() override;
};

// The monster's reveal: held at kLowHeight, it starts rising kRiseDelay seconds in and stops at
// kHighHeight. Only the height changes.
class ChooChooPromoSpider : public dw::Component {
 public:
  static constexpr float kLowHeight = 5;    // [m]
  static constexpr float kHighHeight = 11;  // [m]
  static constexpr float kRiseDelay = 10;   // [s]
  static constexpr float kRiseSpeed = 2;    // [m/s]

  bool _Start = false;  // rising (or risen)

  void Start() override;
  void Update() override;
  dw::Sequence _ChangeStart();
};

}  // namespace duskwell

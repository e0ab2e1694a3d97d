#pragma once
// The police officer: stands at its post from 1 s after it is placed until a call zone summons
// it, then hunts the player; after a kill, or when the player dies elsewhere, it is back at the
// post. It never acts in ghost mode and is faster on the hard one. It ignores the pause.
#include "game/characters/ChasingEnemy.h"

namespace duskwell {

class CopsPeaceStay : public ChasingEnemy {
 public:
  static constexpr float kActivateDelay = 1;  // [s]
  static constexpr float kHardSpeed = 3.5f;   // [m/s] in game mode 2

  dw::Vec3 _spawnPosition{0, 0, 0};  // the post, taken at activation

 protected:
  dw::Sequence __Activate() override;
  bool HoldsStill() override;
  void PlayerDiedElsewhere() override;
  void OtherState() override;
  void RecoverAfterKill() override;
};

}  // namespace duskwell

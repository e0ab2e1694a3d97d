#pragma once
// The zombie: hunts the player from 0.1 s after it is placed, stands still while the game is
// paused, kills within 2 m, and after a kill with lives left goes from the level. Killed, it
// drops its hit relay so later shots pass no damage and show no hit.
#include "game/characters/ChasingEnemy.h"

namespace duskwell {

class ZombieGoPlayer : public ChasingEnemy {
 public:
  static constexpr float kActivateDelay = 0.1f;  // [s]

  // Loading overlay, 2 s, then the scene.
  dw::Sequence _LoadSceneWin(std::string sceneName) { return _LoadScene(std::move(sceneName)); }

 protected:
  dw::Sequence __Activate() override;
  bool HoldsStill() override;
  void PlayerDiedElsewhere() override;
  void RecoverAfterKill() override;
  void OnDeath() override;
};

}  // namespace duskwell

#pragma once
// What the zombie and the police officer share: the activation delay, hunting the player by
// the navmesh, the 2 m kill with a death camera of its own, the life-loss cycle after it, and
// dying from damage (4 s of the death clip, then sinking 1 m into the floor and going).
//
// States: 0 hunting, 1 has just killed, 2 nothing, 3 dying, 4 sinking, 5 at the post (police),
// 666 the call signal of a call zone (back to hunting on the next frame).
#include <string>

#include "engine/object/handle.h"
#include "game/characters/Bots.h"

namespace duskwell {

class ChasingEnemy : public Bots {
 public:
  static constexpr int kHunting = 0, kKilled = 1, kIdle = 2, kDying = 3, kSinking = 4, kAtPost = 5, kCalled = 666;
  static constexpr float kKillDistance = 2;      // enemy to player origin, full 3D [m]
  static constexpr float kAfterKill = 2;         // kill to life-loss window or game over [s]
  static constexpr float kDyingSeconds = 4;      // the death clip before sinking [s]
  static constexpr float kSinkSpeed = 1.0f / 3;  // [m/s]
  static constexpr float kSinkDepth = 1;         // gone this far under where it died [m]

  int _Coins = 0;                              // paid once when killed; 0 pays nothing
  dw::Handle<dw::SceneObject> _DeadCameraPos;  // child: the death camera's place and facing
  bool _Activate = false;                      // nothing happens before the activation delay
  float _StartPosyDeath = 0;                   // height where it died
  std::string _StateBot = "norm";              // "norm" alive, "death" once killed
  dw::Handle<dw::SceneObject> _CameraDead;     // death camera of the last kill

  void Start() override;
  void Update() override;

  dw::Sequence __ActivateDeath();
  dw::Sequence _SetState0();
  // Loading overlay, 2 s, then the scene.
  dw::Sequence _LoadScene(std::string sceneName);

  [[nodiscard]] bool Dying() const { return _StateBot == "death"; }

 protected:
  virtual dw::Sequence __Activate() = 0;
  // Steps before the state machine; true ends the frame there.
  virtual bool HoldsStill() = 0;
  // Hunting while the player has just been killed by something else.
  virtual void PlayerDiedElsewhere() = 0;
  // States the subclass adds (5 for the police).
  virtual void OtherState() {}
  // After a kill with lives left: the zombie goes, the officer returns to its post.
  virtual void RecoverAfterKill() = 0;
  // Extra steps of dying (the zombie drops its hit relay).
  virtual void OnDeath() {}

  void RemoveSelf();
  void DropDeathCamera();

 private:
  void Hunt();
  void Sink();
  void DeathTest();
  void Kill();
};

}  // namespace duskwell

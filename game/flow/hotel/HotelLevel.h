#pragma once
// Small components of the hotel scenes: the level's camera set-up, the lobby clean-up, the
// intro overlay and the doorman's greeting.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
}  // namespace dw

namespace duskwell {

// In "Game": a second after start the view locks in first person and the jump button goes.
class LoadGameDuskwell : public dw::Component {
 public:
  static constexpr float kDelay = 1.0f;  // [s]
  void OnCreate() override;
  void Start() override;

 private:
  dw::Sequence SetUp();
};

// In "Lobby": a second after start the keys and tools of an earlier night are taken away.
class LoadDuskwellLobby : public dw::Component {
 public:
  static constexpr float kDelay = 1.0f;  // [s]
  void OnCreate() override;
  // Zeroes every night item's inventory count and raises "updateBackPack" once.
  static void ClearNightItems();

 private:
  dw::Sequence CleanUp();
};

// The intro overlay: hides the on-screen controls while it shows, then opens the hint window.
class PromoMurder : public dw::Component {
 public:
  float _TimeLeft = 5;  // [s]
  void Update() override;
  void OnDestroy() override;
  [[nodiscard]] int State() const { return _State; }

 private:
  int _State = 0;  // 1 once the controls were hidden
  bool closing_ = false;
};

// The doorman: greets the player with a floating line turned towards `_camera`.
class PromoMurderShveicar : public dw::Component {
 public:
  static constexpr float kDelay = 0.5f;       // [s]
  static constexpr float kLifetime = 3.0f;    // [s]
  static constexpr float kHeight = 2.1f;      // above the doorman's feet [m]
  dw::Handle<dw::SceneObject> _camera;
  void OnCreate() override;

 private:
  dw::Sequence Greet();
};

}  // namespace duskwell

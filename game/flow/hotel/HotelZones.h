#pragma once
// The two zones of a hotel night: the start zone brings the night (murderer out, doors shut,
// night content, coins scattered), the win zone settles the win and leads to the win screen.
// Each fires on the player's first entry only.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
}  // namespace dw

namespace duskwell {

class ClassPoints1;

class DuskwellStartGame : public dw::Component {
 public:
  static constexpr float kCoinDelay = 2.0f;   // night start to coins [s]
  static constexpr int kCoinCount = 20;       // at most, one per marker
  static constexpr float kCoinLift = 1.0f;    // above the marker [m]
  static constexpr float kMessageSeconds = 4.0f;

  int _State = 0;
  dw::Handle<dw::SceneObject> _spawn;    // the player's respawn marker
  dw::Handle<dw::SceneObject> _reSpawn;  // where it moves at night
  dw::Handle<dw::SceneObject> _murder;   // hidden until night
  std::vector<dw::Handle<dw::SceneObject>> _deleteObjects;  // day only
  std::vector<dw::Handle<dw::SceneObject>> _showObjects;    // night only

  void OnCreate() override;
  void OnTriggerEnter(dw::Collider& other) override;
  // The night, as the player's first entry brings it (tests call it directly).
  void StartNight();

 private:
  dw::Sequence ScatterCoins();
  std::vector<dw::Handle<ClassPoints1>> _PointsCoins;
};

class DuskwellZoneWin : public dw::Component {
 public:
  int _State = 0;
  void OnTriggerEnter(dw::Collider& other) override;
};

// Calls "_CloseDoor" on every door of the scene (doors are items; the hotel only shuts them).
void CloseEveryDoor(dw::Scene& scene);

}  // namespace duskwell

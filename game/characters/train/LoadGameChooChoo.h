#pragma once
// Start-up of the train level: first-person lock, no jump, one of three tracks of music, a money
// object by the track every few seconds, and the end of the run: "Win" once the player is carried
// past the finish, "GameOver" once no lives are left, each requested once.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
}

namespace duskwell {

class LoadGameChooChoo : public dw::Component {
 public:
  static constexpr float kStartDelay = 1;   // [s]
  static constexpr float kFinishZ = 1200;   // [m]
  static constexpr float kSpawnPeriod = 5;  // between money objects [s]
  static constexpr const char* kMoneyObjects[] = {"Choo-Choo/Objects/Chest", "Choo-Choo/Objects/Box",
                                                  "Choo-Choo/Objects/Barrel"};

  int _StateWin = 0;
  int _StateLoose = 0;
  float _Z = 0;
  bool _StartGame = false;
  std::vector<dw::Handle<dw::SceneObject>> _SpawnCoins;  // where money objects appear
  float _TimeSpawnCoins = 0;

  void Start() override;
  void Update() override;

  dw::Sequence _StartGameVoid();
  void _LoadCoinObject();
  dw::Sequence _LoadScene(std::string sceneName);
};

}  // namespace duskwell

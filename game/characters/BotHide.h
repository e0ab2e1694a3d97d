#pragma once
// Add-on for any character: when a threat (tagged "BotEnemy") comes within 20 m it takes the
// character over and hides it in a spawned object; a threat 20 to 25 m away makes it step
// aside. One threat is examined per frame, in turn.
//
// States: -1 idle, 0 choose a side step, 1 hiding, 2 stepping aside.
#include <random>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include <string>
#include "game/characters/Bots.h"

namespace duskwell {

class BotHide : public dw::Component {
 public:
  static constexpr float kHide = 20;          // [m]
  static constexpr float kStepAside = 25;     // [m]
  static constexpr float kHideTime = 2;       // held while threats stay near [s]
  static constexpr float kSideReached = 2;    // [m]
  static constexpr float kSearchDelay = 3;    // [s]
  static constexpr float kHandedBack = -9999;

  std::vector<dw::Handle<dw::SceneObject>> _Enemys;
  float _DistanceToEnemy = 0;
  std::string _ObjectToHide;  // template path of the hiding object
  dw::Handle<Bots> _Bot;
  int _Count = 0;
  float _TimerWait = 0;
  dw::Handle<dw::SceneObject> _HideObject;
  int _State = -1;
  dw::Vec3 _PointGo{0, 0, 0};

  void Start() override;
  void Update() override;
  dw::Sequence _SearchEnemy();
  // Scene events may take the box away early.
  void _hideBox();

 private:
  void Release();
  void HoldHidden(Bots& bot);

  // Side steps come from a stream of its own: how long the day's guests drew before the night
  // must not change where a hider steps at night.
  static constexpr unsigned kStreamSeed = 0x41de;
  std::mt19937 random_{kStreamSeed};
};

}  // namespace duskwell

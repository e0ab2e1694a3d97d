#pragma once
// Strollers: BotAnyWalk wanders from side step to side step, standing 1.1 to 2 s at each with
// an idle or waving look, and gives a point up after 0.5 s without moving in one walk.
// BotGoTo walks once to a set point and keeps its flag raised.
//
// BotAnyWalk states: 0 choose the next point, 1 walking to _PointGo, then standing.
#include <string>

#include "game/characters/Bots.h"

namespace duskwell {

class BotAnyWalk : public Bots {
 public:
  static constexpr float kWaitMin = 1.1f;     // [s]
  static constexpr float kWaitMax = 2.0f;     // [s]
  static constexpr float kArrived = 1.0f;     // [m]
  static constexpr float kStuckLimit = 0.5f;  // still time per walk before giving up [s]
  static constexpr float kProgress = 0.002f;   // nearer than ever by this much is progress [m]

  float _TimeWait = 0;
  std::string _animation = "idle";
  dw::Vec3 _oldPosition{0, 0, 0};
  float _timeZastryal = 0;

  void Update() override;

 private:
  float _closest = 0;  // nearest this walk has come to _PointGo [m]
  bool _measuredOnPath = false;  // _closest is a way along the path, not a straight distance
};

class BotGoTo : public Bots {
 public:
  dw::Handle<dw::SceneObject> PointGo;
  std::string _Animation = "walk";

  void Start() override;
  // Handed back by a BotHide (its _State set to 0), it heads for its point again rather than
  // staying wherever the side step left it.
  void Update() override;

 private:
  void HeadForPoint();
};

}  // namespace duskwell

#pragma once
// The hint button: every 60 s of unpaused play it may offer a rewarded video that marks every
// interactable item; PodskazkaAction carries the hint out when the reward is granted.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Text;
}

namespace duskwell {

class CanvasReward;

class Podskazka : public dw::Component {
 public:
  static constexpr float kPeriod = 60.0f;  // seconds of unpaused play between offers
  static constexpr const char* kMarker = "Engine/FX/FxInfo";

  dw::Handle<dw::Text> _Time;  // seconds until the hint is available; empty when it is

  void OnCreate() override;
  void Update() override;
  void _Click();
  void _UpdateText();

  [[nodiscard]] float TimeLeft() const { return _TimeLeft; }
  void SetTimeLeft(float seconds) { _TimeLeft = seconds; }
  // The countdown text for `seconds` left: nearest whole number, halves to even; "" at 0 or less.
  [[nodiscard]] static std::string TimeText(float seconds);

 private:
  float _TimeLeft = kPeriod;
  dw::Handle<CanvasReward> _messageReward;
};

// One shot: marks every item but coins, doors and key locks, then removes its own object.
class PodskazkaAction : public dw::Component {
 public:
  void OnCreate() override;
};

}  // namespace duskwell

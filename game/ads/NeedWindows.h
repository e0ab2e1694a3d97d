#pragma once
// The windows the needs clock opens at water or food 30 or less: after 2 s they offer a video
// for +100 or let the player close them. They hold the pause while open.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Button;
}

namespace duskwell {

class CanvasReward;

class NeedWindow : public dw::Component {
 public:
  static constexpr float kButtonsAfter = 2.0f;  // [s] before close and watch appear

  dw::Handle<dw::Button> _ButtonClose;
  dw::Handle<dw::Button> _ButtonAds;

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;
  void _showAds();
  void _Close();
  [[nodiscard]] bool ButtonsShown() const { return _buttonsShown; }

 protected:
  // The reward this window offers (3 water, 4 food) and the id of its text.
  virtual int RewardNumber() const = 0;
  virtual int RewardTextId() const = 0;
  virtual dw::Handle<NeedWindow>& Slot() const = 0;

 private:
  dw::Sequence ShowButtonsLater();
  void ShowButtons(bool on);
  dw::Handle<CanvasReward> _messageReward;
  bool _buttonsShown = false;
};

class CanvasWaterWant final : public NeedWindow {
 public:
  static inline dw::Handle<NeedWindow> instance;  // the open water window, or none

 protected:
  int RewardNumber() const override { return 3; }
  int RewardTextId() const override { return 76; }
  dw::Handle<NeedWindow>& Slot() const override { return instance; }
};

class CanvasFoodWant final : public NeedWindow {
 public:
  static inline dw::Handle<NeedWindow> instance;  // the open food window, or none

 protected:
  int RewardNumber() const override { return 4; }
  int RewardTextId() const override { return 79; }
  dw::Handle<NeedWindow>& Slot() const override { return instance; }
};

}  // namespace duskwell

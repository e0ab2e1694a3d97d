#pragma once
// The picture of a house ad on screen: a template from content ("Ads/House/Interstitial",
// "Ads/House/Rewarded", "Ads/House/Banner") carrying this component. Full-screen ads count down;
// the close button appears when the countdown ends; a rewarded ad earns its reward only then.
#include <functional>
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Button;
class SceneObject;
class Text;
}  // namespace dw

namespace dw::ads {

namespace detail {
struct AdState;
}

class HouseAdScreen : public Component {
 public:
  Handle<Text> countdown;       // seconds left; empty once the ad can be closed
  Handle<SceneObject> closeButton;
  Handle<SceneObject> banner;   // the strip a banner template resizes

  void Update() override;
  void OnDestroy() override;
  void _Close();  // the close button
  void _Click();  // a tap on the ad itself

  // Set by the network when it places the screen.
  void Bind(std::weak_ptr<detail::AdState> state, float seconds, bool fullScreen);
  // A full-screen ad stays up over a scene change: its picture moves into the next scene with the
  // time it has left (`path` is its template).
  void CarryOver(std::string path, float secondsLeft, bool ended, bool rewarded);
  [[nodiscard]] float SecondsLeft() const { return left_; }

 private:
  void Finish(bool closedByPlayer);
  std::weak_ptr<detail::AdState> state_;
  float left_ = 0;
  float total_ = 0;
  float afterEnd_ = 0;
  bool fullScreen_ = true;
  bool ended_ = false;   // countdown over
  bool closed_ = false;
  bool bound_ = false;
  bool rewarded_ = false;
  std::string path_;
};

void RegisterHouseAds();

}  // namespace dw::ads

#include "engine/ads/house_ad.h"

#include <cmath>
#include <string>

#include "engine/ads/ad_state.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/reflect/registry.h"
#include "engine/ui/text.h"

namespace dw::ads {
namespace {
int onScreen = 0;
}

int AdsOnScreen() { return onScreen; }

void HouseAdScreen::Bind(std::weak_ptr<detail::AdState> state, float seconds, bool fullScreen) {
  state_ = std::move(state);
  left_ = total_ = seconds;
  fullScreen_ = fullScreen;
  bound_ = true;
  ++onScreen;
  if (SceneObject* close = closeButton.Get()) close->SetActive(!fullScreen_);
  if (Text* t = countdown.Get()) t->SetText(fullScreen_ ? std::to_string(static_cast<int>(std::ceil(left_))) : "");
}

void HouseAdScreen::Update() {
  if (!fullScreen_ || closed_) return;
  const Behaviour& b = AdNetwork::Settings();
  if (!ended_) {
    left_ -= Time::deltaTime;
    // The player gives up half way: no reward.
    if (b.serving == Serving::CloseEarly && left_ <= total_ * 0.5f) {
      Finish(true);
      return;
    }
    if (left_ > 0) {
      if (Text* t = countdown.Get()) t->SetText(std::to_string(static_cast<int>(std::ceil(left_))));
      return;
    }
    ended_ = true;
    if (Text* t = countdown.Get()) t->SetText("");
    if (SceneObject* close = closeButton.Get()) close->SetActive(true);
    if (std::shared_ptr<detail::AdState> s = state_.lock(); s && s->format == Format::Rewarded)
      detail::Raise(s, &AdEvents::rewarded, 0, Reward{"coins", 1});
    return;
  }
  afterEnd_ += Time::deltaTime;
  if (b.autoCloseAfter >= 0 && afterEnd_ >= b.autoCloseAfter) _Close();
}

void HouseAdScreen::_Close() {
  if (closed_ || (fullScreen_ && !ended_)) return;
  Finish(true);
}

void HouseAdScreen::_Click() {
  if (std::shared_ptr<detail::AdState> s = state_.lock()) detail::Raise(s, &AdEvents::clicked, 0);
}

void HouseAdScreen::Finish(bool removeNow) {
  closed_ = true;
  if (std::shared_ptr<detail::AdState> s = state_.lock()) {
    s->phase = detail::Phase::Used;
    s->screen.Reset();
    if (fullScreen_) detail::Raise(s, &AdEvents::dismissed, 0);
  }
  if (removeNow) {
    Object().SetActive(false);
    GetScene().Destroy(&Object());
  }
}

void HouseAdScreen::OnDestroy() {
  if (bound_) --onScreen;
  // Gone with its scene while still up: the ad counts as closed.
  if (!closed_) Finish(false);
}

void RegisterHouseAds() {
  ComponentRegistry::Get()
      .Register<HouseAdScreen>("HouseAdScreen")
      .Field("countdown", &HouseAdScreen::countdown)
      .Field("closeButton", &HouseAdScreen::closeButton)
      .Field("banner", &HouseAdScreen::banner)
      .Operation("_Close", &HouseAdScreen::_Close)
      .Operation("_Click", &HouseAdScreen::_Click);
}

}  // namespace dw::ads

/*
 * Runs a house ad's time on screen: a full-screen ad counts down before it may close, while one
 * that is not full-screen may close at once. Bind must come first, as it sets the mode, the times
 * and the on-screen count that the other methods rely on. Closing goes through Finish, which marks
 * the shared AdState used and, for full-screen ads, raises dismissed. When the scene is torn down
 * under an open full-screen ad, OnDestroy instead posts a task that rebuilds the picture in the
 * next scene through Bind and CarryOver.
 */
#include "engine/ads/house_ad.h"

#include <cmath>
#include <string>

#include "engine/ads/ad_state.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/reflect/registry.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"

namespace dw::ads {
namespace {
int onScreen = 0;
}

int AdsOnScreen() { return onScreen; }

void HouseAdScreen::Bind(std::weak_ptr<detail::AdState> state, float seconds, bool fullScreen) {
  state_ = std::move(state);
  if (auto s = state_.lock()) {
    rewarded_ = s->format == Format::Rewarded;
    path_ = s->format == Format::Rewarded ? "Ads/House/Rewarded" : "Ads/House/Interstitial";
  }
  left_ = total_ = seconds;
  fullScreen_ = fullScreen;
  bound_ = true;
  ++onScreen;
  if (SceneObject* close = closeButton.Get()) close->SetActive(!fullScreen_);
  // Rounded up, so 4.2 seconds left shows as 5 and 0 is not shown while time remains.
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
    // Set before the reward is raised; later updates skip this block, so the reward comes once.
    ended_ = true;
    if (Text* t = countdown.Get()) t->SetText("");
    if (SceneObject* close = closeButton.Get()) close->SetActive(true);
    if (std::shared_ptr<detail::AdState> s = state_.lock(); s && rewarded_)
      detail::Raise(s, &AdEvents::rewarded, 0, Reward{"coins", 1});
    return;
  }
  afterEnd_ += Time::deltaTime;
  // A negative autoCloseAfter turns automatic closing off.
  if (b.autoCloseAfter >= 0 && afterEnd_ >= b.autoCloseAfter) _Close();
}

void HouseAdScreen::_Close() {
  // A full-screen ad ignores the request until its countdown is over.
  if (closed_ || (fullScreen_ && !ended_)) return;
  Finish(true);
}

void HouseAdScreen::_Click() {
  if (std::shared_ptr<detail::AdState> s = state_.lock()) detail::Raise(s, &AdEvents::clicked, 0);
}

// closed_ is set first, so the OnDestroy that follows a removal lowers the count but does not
// finish the ad a second time.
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
  if (closed_) return;
  // Its scene is going: the ad goes on over the next one, as it would over a real app.
  if (fullScreen_ && bound_ && GetScene().TearingDown() && !path_.empty()) {
    static const std::shared_ptr<int> always = std::make_shared<int>(0);
    // The fields are copied instead of capturing this, because the component is being destroyed.
    AdNetwork::Post(always, 0, [state = state_, path = path_, left = left_, ended = ended_, rewarded = rewarded_] {
      Scene* next = Scene::Active();
      TemplatePtr tmpl = Resources::Load<Template>(path);
      SceneObject* root = next && tmpl ? Instantiate(tmpl, *next) : nullptr;
      auto* screen = root ? root->GetComponentInChildren<HouseAdScreen>(true) : nullptr;
      if (!screen) return;
      screen->Bind(state, left, true);
      screen->CarryOver(path, left, ended, rewarded);
      if (auto s = state.lock()) s->screen = root;
    });
    return;
  }
  Finish(false);
}

// Call after Bind, which hides the close button and writes the countdown; for an ended ad both are
// undone here. Carrying ended_ over also keeps Update from raising the reward again.
void HouseAdScreen::CarryOver(std::string path, float secondsLeft, bool ended, bool rewarded) {
  path_ = std::move(path);
  left_ = secondsLeft;
  rewarded_ = rewarded;
  ended_ = ended;
  if (ended_) {
    if (Text* t = countdown.Get()) t->SetText("");
    if (SceneObject* close = closeButton.Get()) close->SetActive(true);
  }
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

/*
 * Takes one ad from request to screen and away again. LoadAd starts a wait on the network's queue,
 * the queued answer marks the ad loaded or failed, and Show then instantiates the house ad's
 * template in the active scene and binds it to the ad's state. Handlers are queued through Raise,
 * not called from these methods. The queue holds the state weakly, so work left over from a
 * destroyed ad finds nothing to act on.
 */
#include "engine/ads/ad_formats.h"

#include "engine/ads/ad_state.h"
#include "engine/ads/house_ad.h"
#include "engine/core/log.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace dw::ads {
namespace {

using detail::AdState;
using detail::Phase;
using detail::Raise;

const char* TemplateFor(Format f) {
  switch (f) {
    case Format::Banner: return "Ads/House/Banner";
    case Format::Interstitial: return "Ads/House/Interstitial";
    case Format::Rewarded: return "Ads/House/Rewarded";
  }
  return "";
}

std::string ImpressionData(const AdState& s) {
  return std::string("{\"network\":\"house\",\"unit\":\"") + s.unit + "\",\"format\":\"" +
         (s.format == Format::Banner ? "banner" : s.format == Format::Interstitial ? "interstitial" : "rewarded") + "\"}";
}

// The banner strip is sized in density-independent pixels: its canvas counts one unit per dp.
void FitBanner(HouseAdScreen& screen, const AdState& s) {
  if (auto* canvas = screen.Object().GetComponent<Canvas>()) {
    canvas->referenceResolution = {0, 0};
    // At 320 dpi the factor is 2, so a strip 50 dp high covers 100 pixels.
    canvas->scaleFactor = AdNetwork::Dpi() / 160.0f;
  }
  SceneObject* strip = screen.banner.Get();
  auto* rect = strip ? strip->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  // Anchor and pivot use the same point, so the strip is centred and flush with its edge: y = 0
  // puts its lower side on the bottom, y = 1 its upper side on the top.
  const float y = s.position == AdPosition::Bottom ? 0.0f : 1.0f;
  rect->anchorMin = rect->anchorMax = {0.5f, y};
  rect->pivot = {0.5f, y};
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {static_cast<float>(s.size.widthDp), static_cast<float>(s.size.heightDp)};
}

// Puts the ad's picture over the game; false when there is nothing to draw it in.
bool PlaceScreen(const std::shared_ptr<AdState>& s) {
  Scene* scene = Scene::Active();
  if (!scene) return false;
  TemplatePtr tmpl = Resources::Load<Template>(TemplateFor(s->format));
  SceneObject* root = tmpl ? Instantiate(tmpl, *scene) : nullptr;
  auto* screen = root ? root->GetComponentInChildren<HouseAdScreen>(true) : nullptr;
  if (!screen) {
    LogError("house ad '{}' cannot be placed", TemplateFor(s->format));
    // By now the template's objects are in the scene, and with no screen to bind they would stay
    // there without an owner.
    if (root) scene->Destroy(root);
    return false;
  }
  const Behaviour& b = AdNetwork::Settings();
  const float seconds = s->format == Format::Rewarded ? b.rewardedSeconds : b.interstitialSeconds;
  screen->Bind(s, seconds, s->format != Format::Banner);
  if (s->format == Format::Banner) FitBanner(*screen, *s);
  s->screen = root;
  return true;
}

void RemoveScreen(AdState& s) {
  if (SceneObject* root = s.screen.Get()) {
    root->SetActive(false);
    if (Scene* scene = &root->GetScene()) scene->Destroy(root);
  }
  s.screen.Reset();
}

}  // namespace

Ad::Ad(Format format, std::string unitId) : unit_(std::move(unitId)), format_(format) {
  state_ = std::make_shared<AdState>();
  state_->format = format;
  state_->unit = unit_;
  // The state points into this object, which works because an Ad can't be copied or moved; Destroy
  // clears the pointer before the handlers go away.
  state_->events = &events;
}

Ad::~Ad() { Destroy(); }

void Ad::LoadAd(const AdRequest& /*request*/) {
  if (!state_) return;
  state_->phase = Phase::Loading;
  // A newer LoadAd outdates the earlier answer. After two quick calls the ticket is 2, so the
  // callback carrying 1 returns and only the second raises an event.
  const int ticket = ++state_->loadTicket;
  std::weak_ptr<AdState> weak = state_;
  AdNetwork::Post(weak, AdNetwork::Settings().loadLatency, [weak, ticket] {
    std::shared_ptr<AdState> s = weak.lock();
    if (!s || s->loadTicket != ticket || s->phase != Phase::Loading) return;
    // Settings are read when the answer is due, so a change made during the latency still decides
    // the outcome.
    const Behaviour& b = AdNetwork::Settings();
    if (!b.enabled || b.serving == Serving::NoFill) {
      s->phase = Phase::Failed;
      Raise(s, &AdEvents::failedToLoad, 0, std::string(b.enabled ? "No fill" : "Advertising is switched off"));
    } else {
      s->phase = Phase::Loaded;
      Raise(s, &AdEvents::loaded, 0);
    }
  });
}

bool Ad::IsLoaded() const { return state_ && state_->phase == Phase::Loaded; }
bool Ad::Showing() const { return state_ && state_->phase == Phase::Showing; }

void Ad::Show() {
  if (!state_) return;
  AdState& s = *state_;
  // A successful Show leaves Loaded, so each load can be shown once; a repeated call ends here.
  // Banners fail silently, full-screen formats report it.
  if (s.phase != Phase::Loaded) {
    if (format_ != Format::Banner) Raise(state_, &AdEvents::failedToShow, 0, std::string("The ad is not loaded"));
    return;
  }
  if (format_ != Format::Banner && AdNetwork::Settings().serving == Serving::FailShow) {
    s.phase = Phase::Failed;
    Raise(state_, &AdEvents::failedToShow, 0, std::string("The ad could not take the screen"));
    return;
  }
  if (!PlaceScreen(state_)) {
    s.phase = Phase::Failed;
    if (format_ != Format::Banner) Raise(state_, &AdEvents::failedToShow, 0, std::string("No screen to show the ad on"));
    return;
  }
  s.phase = Phase::Showing;
  if (format_ != Format::Banner) Raise(state_, &AdEvents::shown, 0);
  // Queued after shown with the same zero delay, so it is delivered second.
  Raise(state_, &AdEvents::impression, 0, std::optional<std::string>(ImpressionData(s)));
}

void Ad::Destroy() {
  if (!state_) return;
  // Raise checks this pointer on delivery, so queued events stay silent even if something else
  // still holds the state.
  state_->events = nullptr;
  // A full-screen ad on screen stays until the player closes it; it raises nothing more.
  if (format_ == Format::Banner || state_->phase != Phase::Showing) RemoveScreen(*state_);
  state_.reset();
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : Ad(Format::Banner, std::move(unitId)), size_(size), position_(position) {
  // FitBanner reads these copies when the banner is shown; the members keep Size and Position
  // answering after Destroy has dropped the state.
  state_->size = size;
  state_->position = position;
}

}  // namespace dw::ads

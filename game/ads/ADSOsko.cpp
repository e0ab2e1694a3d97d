/*
 * Chooses an ad provider, attaches it to the same object and stands between the game and that
 * provider. A show request puts up a loading overlay, waits briefly in a sequence and then calls
 * the provider. Rewards come back through _GetReward, wait until the app is no longer paused and
 * are handed to GiftOsko.
 */
#include "game/ads/ADSOsko.h"

#include "engine/ads/ad_network.h"
#include "engine/core/trace.h"
#include "engine/object/scene.h"
#include "game/ads/ADSprovider.h"
#include "game/ads/AdOverlays.h"
#include "game/ads/ClassAD.h"
#include "game/ads/GiftOsko.h"
#include "game/core/localisation/Translate.h"

namespace duskwell {
namespace {
constexpr float kShowDelay = 0.3f;  // the overlay is up before the ad takes the screen
constexpr const char* kLoadingOverlay = "UI/ADS/LoadAD";
constexpr const char* kStartOverlay = "UI/ADS/LoadInter";
constexpr const char* kNotReadyOverlay = "UI/ADS/RewardNO";
}  // namespace

void ADSOsko::ResetStatics() {
  instance.Reset();
  _StateInternet = true;
  _LoadingDestroy = false;
  RewardNumber = 0;
  RewardDesc.clear();
  providerFactory = nullptr;
  dw::ads::AdNetwork::Reset();
}

void ADSOsko::OnCreate() {
  instance = this;
  Object().AddComponent<GiftOsko>();
  // With _StateInternet off no provider is attached. Otherwise test mode takes ClassADNone, and a
  // factory that returns null falls back to it as well.
  if (_StateInternet) {
    std::unique_ptr<ClassAD> provider;
    if (_TestAds)
      provider = std::make_unique<ClassADNone>();
    else
      provider = providerFactory ? providerFactory() : std::make_unique<ADSprovider>();
    if (!provider) provider = std::make_unique<ClassADNone>();
    provider->showBanner = showBanner;
    provider->showInterstitial = showInterstitial;
    provider->showReward = showReward;
    provider->moreInterstitials = moreInterstitials;
    // Attaching runs the provider's OnCreate, which requests the ads its flags ask for.
    _ClassAD = static_cast<ClassAD*>(Object().Attach(std::move(provider)));
  }
  if (cheaterLoading) _CreateCheatingCanvas();
}

void ADSOsko::OnDestroy() {
  if (Ready()) _ClassAD->_OnDestroyADS();
}

bool ADSOsko::_GetStateInterstitial() { return Ready() && _ClassAD->_GetStateInterstitial(); }

// Returns silently when no interstitial is available, whereas _ShowReward tells the player with an
// overlay.
void ADSOsko::_ShowInter() {
  if (!_GetStateInterstitial()) return;
  _CreateLoadingAD();
  StartSequence(ShowAfter(false));
}

void ADSOsko::_ShowReward() {
  if (!Ready()) return;
  if (!_ClassAD->_GetStateRewardAD()) {
    _RewardDontReady();
    return;
  }
  _CreateLoadingAD();
  StartSequence(ShowAfter(true));
}

dw::Sequence ADSOsko::ShowAfter(bool reward) {
  co_await dw::Wait(kShowDelay);
  // Looked up again after the wait, since the provider may have gone in the meantime.
  ClassAD* provider = _ClassAD.Get();
  if (!provider) co_return;
  if (reward)
    provider->_ShowRewardAD();
  else
    provider->_ShowInterstitial();
}

void ADSOsko::_Destroybanner() {
  if (Ready()) _ClassAD->_DestroybannerAD();
}

// Raises the flag that _CreateLoadingAD lowers when it puts up a new overlay.
void ADSOsko::_GetReward() {
  _LoadingDestroy = true;
  _ShowMessageReward();
}

void ADSOsko::_ShowMessageReward() { StartSequence(RewardWhenForeground()); }

// Polls once per frame while the app is paused, so the reward is given after the player returns.
// If GiftOsko has no instance by then, nothing is handed out.
dw::Sequence ADSOsko::RewardWhenForeground() {
  while (_AppPause) co_await dw::NextFrame();
  if (dw::Trace::Enabled()) dw::Trace::Line("reward", std::to_string(RewardNumber));
  if (GiftOsko* gift = GiftOsko::instance.Get()) gift->_GetReward();
  co_await dw::NextFrame();
}

void ADSOsko::_CreateLoadingAD() {
  // While _Loading still refers to an overlay, a second request does not stack another on top.
  if (_Loading || !Ready()) return;
  _LoadingDestroy = false;
  _Loading = PlaceAdOverlay(GetScene(), kLoadingOverlay, TranslateTex::Text(38));
}

void ADSOsko::_CreateCheatingCanvas() {
  if (!_StateInternet) return;
  PlaceAdOverlay(GetScene(), kStartOverlay, TranslateTex::Text(38));
}

void ADSOsko::_RewardDontReady() {
  // Untranslated on purpose, in the built-in font (the template's label).
  PlaceAdOverlay(GetScene(), kNotReadyOverlay, "");
}

}  // namespace duskwell

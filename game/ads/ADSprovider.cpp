/*
 * Keeps at most one banner, one interstitial and one rewarded video alive and runs them through
 * the ad network. Creation passes on the consent answer and then requests the kinds whose flags
 * are set, so the flags must be in place before OnCreate. A request releases the old object, wires
 * its handlers and starts loading; showing and state queries then ask that object. Its events
 * return through the handlers, which log, raise the ADSOsko::_LoadingDestroy flag polled by
 * DestroyAD, or start the reward through ADSOsko::instance.
 */
#include "game/ads/ADSprovider.h"

#include "engine/ads/ad_formats.h"
#include "engine/core/log.h"
#include "game/ads/ADSOsko.h"
#include "game/core/Personal.h"

namespace duskwell {
namespace {

// The line goes in as an argument, not as the format string, so braces in a network message are
// printed as they are.
void Log(const std::string& line) { dw::LogInfo("{}", line); }

std::string Data(const std::optional<std::string>& data) { return data ? *data : "null"; }

// Accepts an empty slot and leaves the slot empty, so the state queries answer false until the
// next request fills it. Destroy has to come first, because reset deletes the object.
template <class Ad>
void Release(std::unique_ptr<Ad>& ad) {
  if (ad) ad->Destroy();
  ad.reset();
}

}  // namespace

// Defaulted here because the header only forward-declares the ad classes, and unique_ptr needs the
// full types to delete them.
ADSprovider::ADSprovider() = default;
ADSprovider::~ADSprovider() = default;

void ADSprovider::OnCreate() {
  // With no policyValue installed the answer counts as -1, never asked. Consent is set before the
  // requests below, so none of them goes out ahead of it.
  const int policy = policyValue ? policyValue() : -1;
  dw::ads::AdNetwork::SetConsent(policy == 0);  // refused and never asked both mean no
  if (showBanner) RequestBanner();
  if (showInterstitial) RequestInterstitial();
  if (showReward) RequestRewardedAd();
}

int ADSprovider::GetScreenWidthDp() {
  // Both conversions drop the fraction, so the width rounds down: 1080.9 px becomes 1080 before it
  // is converted, and a result of 392.7 dp becomes 392.
  const int px = static_cast<int>(dw::ads::AdNetwork::SafeAreaWidth());
  return static_cast<int>(dw::ads::AdNetwork::PixelsToDp(static_cast<float>(px)));
}

void ADSprovider::RequestBanner() {
  Release(banner);
  banner = std::make_unique<dw::ads::BannerView>(Personal::_BannerUnitId,
                                                 dw::ads::AdSize::Flexible(GetScreenWidthDp(), 50),
                                                 dw::ads::AdPosition::Bottom);
  // The handlers are in place before LoadAd, so an event raised during loading finds them. They
  // capture this, so the provider must outlive the ad's events.
  auto& e = banner->events;
  e.loaded = [this] { HandleAdLoaded(); };
  e.failedToLoad = [this](const std::string& m) { HandleAdFailedToLoad(m); };
  e.returnedToApplication = [this] { HandleReturnedToApplication(); };
  e.leftApplication = [this] { HandleLeftApplication(); };
  e.clicked = [this] { HandleAdClicked(); };
  e.impression = [this](const std::optional<std::string>& d) { HandleImpression(d); };
  banner->LoadAd(dw::ads::AdNetwork::DefaultRequest());
}

void ADSprovider::RequestInterstitial() {
  Release(interstitial);
  interstitial = std::make_unique<dw::ads::InterstitialAd>(Personal::_InterUnitId);
  auto& e = interstitial->events;
  e.loaded = [this] { interHandleInterstitialLoaded(); };
  e.failedToLoad = [this](const std::string& m) { interHandleInterstitialFailedToLoad(m); };
  e.returnedToApplication = [this] { interHandleReturnedToApplication(); };
  e.leftApplication = [this] { interHandleLeftApplication(); };
  e.clicked = [this] { interHandleAdClicked(); };
  e.shown = [this] { interHandleInterstitialShown(); };
  e.dismissed = [this] { interHandleInterstitialDismissed(); };
  e.impression = [this](const std::optional<std::string>& d) { interHandleImpression(d); };
  e.failedToShow = [this](const std::string& m) { interHandleInterstitialFailedToShow(m); };
  interstitial->LoadAd(dw::ads::AdNetwork::DefaultRequest());
}

void ADSprovider::RequestRewardedAd() {
  Release(rewardedAd);
  rewardedAd = std::make_unique<dw::ads::RewardedAd>(Personal::_RewardUnitId);
  auto& e = rewardedAd->events;
  e.loaded = [this] { RewardHandleRewardedAdLoaded(); };
  e.failedToLoad = [this](const std::string& m) { RewardHandleRewardedAdFailedToLoad(m); };
  e.returnedToApplication = [this] { RewardHandleReturnedToApplication(); };
  e.leftApplication = [this] { RewardHandleLeftApplication(); };
  e.clicked = [this] { RewardHandleAdClicked(); };
  e.shown = [this] { RewardHandleRewardedAdShown(); };
  e.dismissed = [this] { RewardHandleRewardedAdDismissed(); };
  e.impression = [this](const std::optional<std::string>& d) { RewardHandleImpression(d); };
  e.rewarded = [this](const dw::ads::Reward& r) { RewardHandleRewarded(r); };
  e.failedToShow = [this](const std::string& m) { RewardHandleRewardedAdFailedToShow(m); };
  rewardedAd->LoadAd(dw::ads::AdNetwork::DefaultRequest());
}

void ADSprovider::_ShowInterstitial() {
  // Does nothing when no interstitial is loaded and gives the caller no sign of it;
  // _GetStateInterstitial tells beforehand.
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}
bool ADSprovider::_GetStateInterstitial() { return interstitial && interstitial->IsLoaded(); }
void ADSprovider::_ShowRewardAD() {
  if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}
bool ADSprovider::_GetStateRewardAD() { return rewardedAd && rewardedAd->IsLoaded(); }

void ADSprovider::_OnDestroyADS() {
  Release(banner);
  Release(interstitial);
  Release(rewardedAd);
}
void ADSprovider::_DestroybannerAD() { Release(banner); }

void ADSprovider::HandleAdLoaded() {
  Log("HandleAdLoaded event received");
  // The banner goes up as soon as it has loaded, without a call from the orchestrator. The check
  // covers an event that arrives after _DestroybannerAD has emptied the slot.
  if (banner) banner->Show();
}
void ADSprovider::HandleAdFailedToLoad(const std::string& message) {
  Log("HandleAdFailedToLoad event received with message: " + message);
}
void ADSprovider::HandleReturnedToApplication() { Log("HandleReturnedToApplication event received"); }
void ADSprovider::HandleLeftApplication() { Log("HandleLeftApplication event received"); }
void ADSprovider::HandleAdClicked() { Log("HandleAdClicked event received"); }
void ADSprovider::HandleImpression(const std::optional<std::string>& data) {
  Log("HandleImpression event received with data: " + Data(data));
}

void ADSprovider::interHandleInterstitialLoaded() { Log("HandleInterstitialLoaded event received"); }
void ADSprovider::interHandleInterstitialFailedToLoad(const std::string& message) {
  Log("HandleInterstitialFailedToLoad event received with message: " + message);
}
void ADSprovider::interHandleReturnedToApplication() { Log("HandleReturnedToApplication event received"); }
void ADSprovider::interHandleLeftApplication() { Log("HandleLeftApplication event received"); }
void ADSprovider::interHandleAdClicked() { Log("HandleAdClicked event received"); }
void ADSprovider::interHandleInterstitialShown() {
  // Lets the DestroyAD overlay go before its time limit, though not before it is more than 1 s
  // old. With moreInterstitials off, no further interstitial is requested here.
  ADSOsko::_LoadingDestroy = true;
  if (moreInterstitials) RequestInterstitial();
}
void ADSprovider::interHandleInterstitialDismissed() { Log("HandleInterstitialDismissed event received"); }
void ADSprovider::interHandleImpression(const std::optional<std::string>& data) {
  Log("HandleImpression event received with data: " + Data(data));
}
void ADSprovider::interHandleInterstitialFailedToShow(const std::string& message) {
  Log("HandleInterstitialFailedToShow event received with message: " + message);
}

void ADSprovider::RewardHandleRewardedAdLoaded() { Log("HandleRewardedAdLoaded event received"); }
void ADSprovider::RewardHandleRewardedAdFailedToLoad(const std::string& message) {
  Log("HandleRewardedAdFailedToLoad event received with message: " + message);
}
void ADSprovider::RewardHandleReturnedToApplication() { Log("HandleReturnedToApplication event received"); }
void ADSprovider::RewardHandleLeftApplication() { Log("HandleLeftApplication event received"); }
void ADSprovider::RewardHandleAdClicked() { Log("HandleAdClicked event received"); }
void ADSprovider::RewardHandleRewardedAdShown() {}
void ADSprovider::RewardHandleRewardedAdDismissed() { Log("HandleRewardedAdDismissed event received"); }
// For a rewarded video the overlay signal comes from the impression or the reward, whichever is
// first; the shown event leaves the flag alone.
void ADSprovider::RewardHandleImpression(const std::optional<std::string>& /*data*/) { ADSOsko::_LoadingDestroy = true; }
// The network's reward value is ignored: what the player gets follows from ADSOsko::RewardNumber,
// set when the offer was made. With the orchestrator gone the grant is skipped, yet the next video
// is still requested.
void ADSprovider::RewardHandleRewarded(const dw::ads::Reward& /*reward*/) {
  ADSOsko::_LoadingDestroy = true;
  if (ADSOsko* ads = ADSOsko::instance.Get()) ads->_ShowMessageReward();
  RequestRewardedAd();
}
void ADSprovider::RewardHandleRewardedAdFailedToShow(const std::string& message) {
  Log("HandleRewardedAdFailedToShow event received with message: " + message);
}

}  // namespace duskwell

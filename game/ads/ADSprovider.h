#pragma once
// The real ad provider: passes the player's consent to the ad network, requests a bottom banner,
// an interstitial and a rewarded video as its flags say, answers the orchestrator, logs every
// event and hands an earned reward to the orchestrator's reward sequence. Never retries a failure.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/ads/ClassAD.h"

namespace dw::ads {
class BannerView;
class InterstitialAd;
class RewardedAd;
struct Reward;
}  // namespace dw::ads

namespace duskwell {

class ADSprovider : public ClassAD {
 public:
  // The consent answer (-1 never asked, 0 agreed, 1 refused); set where the consent screen lives.
  static inline std::function<int()> policyValue;

  ADSprovider();
  ~ADSprovider() override;

  void OnCreate() override;
  void _ShowInterstitial() override;
  bool _GetStateInterstitial() override;
  void _ShowRewardAD() override;
  bool _GetStateRewardAD() override;
  void _OnDestroyADS() override;
  void _DestroybannerAD() override;

  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardedAd();
  [[nodiscard]] static int GetScreenWidthDp();

  [[nodiscard]] const dw::ads::BannerView* Banner() const { return banner.get(); }
  [[nodiscard]] const dw::ads::InterstitialAd* Interstitial() const { return interstitial.get(); }
  [[nodiscard]] const dw::ads::RewardedAd* Rewarded() const { return rewardedAd.get(); }

  // Banner handlers.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleReturnedToApplication();
  void HandleLeftApplication();
  void HandleAdClicked();
  void HandleImpression(const std::optional<std::string>& data);
  // Interstitial handlers.
  void interHandleInterstitialLoaded();
  void interHandleInterstitialFailedToLoad(const std::string& message);
  void interHandleReturnedToApplication();
  void interHandleLeftApplication();
  void interHandleAdClicked();
  void interHandleInterstitialShown();
  void interHandleInterstitialDismissed();
  void interHandleImpression(const std::optional<std::string>& data);
  void interHandleInterstitialFailedToShow(const std::string& message);
  // Rewarded-video handlers.
  void RewardHandleRewardedAdLoaded();
  void RewardHandleRewardedAdFailedToLoad(const std::string& message);
  void RewardHandleReturnedToApplication();
  void RewardHandleLeftApplication();
  void RewardHandleAdClicked();
  void RewardHandleRewardedAdShown();
  void RewardHandleRewardedAdDismissed();
  void RewardHandleImpression(const std::optional<std::string>& data);
  void RewardHandleRewarded(const dw::ads::Reward& reward);
  void RewardHandleRewardedAdFailedToShow(const std::string& message);

 private:
  std::unique_ptr<dw::ads::BannerView> banner;
  std::unique_ptr<dw::ads::InterstitialAd> interstitial;
  std::unique_ptr<dw::ads::RewardedAd> rewardedAd;
};

}  // namespace duskwell

#pragma once
// The scene's ad orchestrator: owns the provider, decides whether an ad can be shown, covers
// the screen while one starts, and hands an earned reward to GiftOsko once the app is in the
// foreground. Every caller goes through ADSOsko::instance; once its scene is gone the provider
// reads as missing and every operation does nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
}

namespace duskwell {

class ClassAD;

class ADSOsko : public dw::Component {
 public:
  static inline dw::Handle<ADSOsko> instance;  // the most recently created orchestrator
  static inline bool _StateInternet = true;     // gate of every operation
  static inline bool _LoadingDestroy = false;   // the provider asks the loading overlay to go
  static inline int RewardNumber = 0;           // 1 coins, 2 hint, 3 water, 4 food
  static inline std::string RewardDesc;         // offer text shown by the reward window

  bool showBanner = false;
  bool showInterstitial = false;
  bool showReward = false;
  bool moreInterstitials = false;
  bool cheaterLoading = false;  // cover the screen at creation until an interstitial loads (1..10 s)

  // Makes the provider (tests); unset: the real ADSprovider. The test switch attaches the do-nothing one.
  static inline std::function<std::unique_ptr<ClassAD>()> providerFactory;

  void OnCreate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override { _AppPause = paused; }

  void _ShowInter();
  void _ShowReward();
  [[nodiscard]] bool _GetStateInterstitial();
  void _Destroybanner();
  void _GetReward();
  // Grants the reward now when in the foreground, else on the first frame back.
  void _ShowMessageReward();

  void _CreateLoadingAD();
  void _CreateCheatingCanvas();
  void _RewardDontReady();

  [[nodiscard]] ClassAD* Provider() const { return _ClassAD.Get(); }
  [[nodiscard]] dw::SceneObject* Loading() const { return _Loading.Get(); }
  [[nodiscard]] bool AppPaused() const { return _AppPause; }

  bool _TestAds = false;  // test switch: attach the do-nothing provider

  // Restores the statics above and the ad network's defaults (tests).
  static void ResetStatics();

 private:
  [[nodiscard]] bool Ready() const { return _StateInternet && _ClassAD; }
  dw::Sequence ShowAfter(bool reward);
  dw::Sequence RewardWhenForeground();

  dw::Handle<ClassAD> _ClassAD;
  dw::Handle<dw::SceneObject> _Loading;
  bool _AppPause = false;
};

}  // namespace duskwell

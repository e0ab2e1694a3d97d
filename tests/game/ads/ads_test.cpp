/*
 * Drives the ad orchestrator against a fake provider that shows nothing and only counts requests,
 * so what the tests see on screen are the orchestrator's own overlays. A test sets the static
 * readiness flags, attaches an orchestrator, asks for an ad and steps time to just before and just
 * after a limit. The limits are thus pinned from both sides, with the overlays counted by object
 * name. The factory has to be in place before an orchestrator is attached, because attaching it
 * already creates the provider.
 */
#include <gtest/gtest.h>

#include "game/ads/ADSOsko.h"
#include "game/ads/AdOverlays.h"
#include "game/ads/ClassAD.h"
#include "game/ads/GiftOsko.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "support/game_fixture.h"

namespace duskwell::test {
namespace {

// A provider whose readiness the test sets; it records what the orchestrator asked of it.
class FakeProvider : public ClassAD {
 public:
  // Static because the orchestrator builds the provider itself through the factory, and because
  // the release count is read after the provider has gone with its scene. Values outlive a test,
  // hence Reset in SetUp.
  static inline bool interReady = false, rewardReady = false;
  static inline int interShown = 0, rewardShown = 0, released = 0, bannersRemoved = 0;
  static inline bool sawInterstitialFlag = false;  // the flags as they were at creation
  static void Reset() {
    interReady = rewardReady = sawInterstitialFlag = false;
    interShown = rewardShown = released = bannersRemoved = 0;
  }
  // Keeps the flag as it stood during creation; a copy made after this step would leave it false.
  void OnCreate() override { sawInterstitialFlag = showInterstitial; }
  void _ShowInterstitial() override { ++interShown; }
  bool _GetStateInterstitial() override { return interReady; }
  void _ShowRewardAD() override { ++rewardShown; }
  bool _GetStateRewardAD() override { return rewardReady; }
  void _OnDestroyADS() override { ++released; }
  void _DestroybannerAD() override { ++bannersRemoved; }
};

class AdsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    FakeProvider::Reset();
    ADSOsko::providerFactory = [] { return std::make_unique<FakeProvider>(); };
    NewScene("Main");
  }
  // The switches are set before Attach because creation reads them there. Setting them on the
  // attached component would be too late to choose the provider or the start-up cover.
  ADSOsko* MakeOrchestrator(bool cheaterLoading = false, bool testSwitch = false) {
    auto owned = std::make_unique<ADSOsko>();
    owned->showInterstitial = true;
    owned->cheaterLoading = cheaterLoading;
    owned->_TestAds = testSwitch;
    return static_cast<ADSOsko*>(scene().CreateObject("ADS")->Attach(std::move(owned)));
  }
  size_t Overlays(const std::string& name) { return CountNamed(name); }
};

TEST_F(AdsTest, CreationAttachesGranterAndProviderWithFlagsCopiedFirst) {
  ADSOsko* ads = MakeOrchestrator();
  EXPECT_EQ(ADSOsko::instance.Get(), ads);
  EXPECT_EQ(GiftOsko::instance.Get(), ads->Object().GetComponent<GiftOsko>());
  ASSERT_NE(dynamic_cast<FakeProvider*>(ads->Provider()), nullptr);
  EXPECT_TRUE(FakeProvider::sawInterstitialFlag) << "the provider's creation step sees the copied flags";
  EXPECT_TRUE(ads->Provider()->showInterstitial);
  // Dropping the whole scene must release the ads once and leave the static instance empty.
  scene_.reset();
  EXPECT_EQ(FakeProvider::released, 1) << "ads released with the scene";
  EXPECT_FALSE(ADSOsko::instance);
}

TEST_F(AdsTest, TestSwitchAndClosedGateLeaveNothingToShow) {
  // Both kinds are ready, so an absent overlay is due to the test switch or the gate and not to an
  // ad that failed to load.
  FakeProvider::interReady = FakeProvider::rewardReady = true;
  ADSOsko* switched = MakeOrchestrator(false, true);
  EXPECT_NE(dynamic_cast<ClassADNone*>(switched->Provider()), nullptr);
  EXPECT_FALSE(switched->_GetStateInterstitial());
  switched->_ShowInter();
  EXPECT_EQ(Overlays("Load"), 0u);

  ADSOsko::_StateInternet = false;
  // The start-up cover is asked for as well. With the gate closed there is no provider at all, so
  // the three calls below must cope with a null one.
  ADSOsko* closed = MakeOrchestrator(true);
  EXPECT_EQ(closed->Provider(), nullptr);
  closed->_ShowInter();
  closed->_ShowReward();
  closed->_Destroybanner();
  StepSeconds(0.5f);
  EXPECT_EQ(Overlays("Load") + Overlays("RewardNO"), 0u) << "nothing shown, not even the start-up cover";
  // Counts cannot be negative, so a sum of zero proves each of them zero.
  EXPECT_EQ(FakeProvider::interShown + FakeProvider::rewardShown + FakeProvider::bannersRemoved, 0);
}

TEST_F(AdsTest, InterstitialIsSkippedSilentlyWhenNotLoaded) {
  ADSOsko* ads = MakeOrchestrator();
  ads->_ShowInter();
  StepSeconds(0.5f);
  EXPECT_EQ(Overlays("Load"), 0u);
  EXPECT_EQ(FakeProvider::interShown, 0);
}

TEST_F(AdsTest, LoadedInterstitialShowsBehindTheOverlayAfterADelay) {
  FakeProvider::interReady = true;
  ADSOsko* ads = MakeOrchestrator();
  ads->_ShowInter();
  EXPECT_EQ(Overlays("Load"), 1u);
  ads->_ShowInter();  // while the overlay is up: no second overlay, but a second show request
  EXPECT_EQ(Overlays("Load"), 1u);
  // The show request comes between 0.25 s and 0.35 s after the call, which leaves the overlay time
  // to appear first. Both calls fell in the same frame, so both requests have arrived by 0.35 s.
  StepSeconds(0.25f);
  EXPECT_EQ(FakeProvider::interShown, 0);
  StepSeconds(0.1f);
  EXPECT_EQ(FakeProvider::interShown, 2);
}

TEST_F(AdsTest, LoadingOverlayOutlivesAnEarlyRemovalRequestByOneSecond) {
  FakeProvider::interReady = true;
  ADSOsko* ads = MakeOrchestrator();
  ads->_ShowInter();
  ADSOsko::_LoadingDestroy = true;  // the ad took the screen at once
  StepSeconds(0.95f);
  EXPECT_EQ(Overlays("Load"), 1u);
  // The flag has to stay raised until the overlay's first second is over, or the early request
  // would be lost.
  EXPECT_TRUE(ADSOsko::_LoadingDestroy);
  StepSeconds(0.1f);
  EXPECT_EQ(Overlays("Load"), 0u);
  // A flag left raised would cut the next overlay short.
  EXPECT_FALSE(ADSOsko::_LoadingDestroy) << "cleared by the overlay it removed";
  EXPECT_FALSE(ads->Loading());
}

TEST_F(AdsTest, LoadingOverlayGivesUpAfterFourSeconds) {
  FakeProvider::interReady = true;
  MakeOrchestrator()->_ShowInter();
  // The fake never raises _LoadingDestroy, so only the overlay's own limit can remove it: still
  // there at 3.9 s, gone at 4.05 s.
  StepSeconds(3.9f);
  EXPECT_EQ(Overlays("Load"), 1u);
  StepSeconds(0.15f);
  EXPECT_EQ(Overlays("Load"), 0u);
}

TEST_F(AdsTest, RewardNotReadyShowsTheNoticeForThreeSecondsAndGrantsNothing) {
  ADSOsko* ads = MakeOrchestrator();
  // Number 1 is the money reward, so a grant made by mistake would show in _Money.
  ADSOsko::RewardNumber = 1;
  ads->_ShowReward();
  EXPECT_EQ(Overlays("RewardNO"), 1u);
  EXPECT_EQ(Overlays("Load"), 0u);
  StepSeconds(2.9f);
  EXPECT_EQ(Overlays("RewardNO"), 1u);
  StepSeconds(0.15f);
  EXPECT_EQ(Overlays("RewardNO"), 0u);
  EXPECT_EQ(FakeProvider::rewardShown, 0);
  EXPECT_EQ(StaticS::_Money, 0);
  EXPECT_EQ(Count("save"), 0);
}

TEST_F(AdsTest, LoadedRewardShowsBehindTheOverlay) {
  FakeProvider::rewardReady = true;
  ADSOsko* ads = MakeOrchestrator();
  ads->_ShowReward();
  EXPECT_EQ(Overlays("Load"), 1u);
  StepSeconds(0.35f);
  EXPECT_EQ(FakeProvider::rewardShown, 1);
}

TEST_F(AdsTest, RewardIsGrantedAtOnceInTheForeground) {
  ADSOsko* ads = MakeOrchestrator();
  ADSOsko::RewardNumber = 1;
  StaticS::_Money = 12;
  ads->_GetReward();
  EXPECT_TRUE(ADSOsko::_LoadingDestroy);
  // No frame is stepped: 12 becomes 42 during the call itself, a grant of 30.
  EXPECT_EQ(StaticS::_Money, 42) << "inside the callback";
  EXPECT_EQ(Count("save"), 1);
}

TEST_F(AdsTest, RewardEarnedInTheBackgroundWaitsForTheFirstFrameBack) {
  ADSOsko* ads = MakeOrchestrator();
  ADSOsko::RewardNumber = 3;
  StaticS::_Water = 99;
  // The pause comes before the reward, as when the ad still covers the game. Half a second of
  // frames then passes without a grant.
  scene().BroadcastApplicationPause(true);
  ads->_ShowMessageReward();
  StepSeconds(0.5f);
  EXPECT_EQ(StaticS::_Water, 99);
  EXPECT_EQ(Count("save"), 0);
  scene().BroadcastApplicationPause(false);
  EXPECT_EQ(StaticS::_Water, 99) << "granted by the sequence, not by the notification";
  // One frame after the return is enough, and the save and the event come with the grant.
  Step();
  EXPECT_EQ(StaticS::_Water, 100);
  EXPECT_EQ(Count("save"), 1);
  EXPECT_EQ(Count("event", "changeWater"), 1);
}

TEST_F(AdsTest, StartUpCoverHoldsBetweenOneAndTenSeconds) {
  MakeOrchestrator(true);
  EXPECT_EQ(Overlays("Load"), 1u);
  // An ad that is ready from the start must not shorten the first second of the cover.
  FakeProvider::interReady = true;
  StepSeconds(0.9f);
  EXPECT_EQ(Overlays("Load"), 1u) << "never before 1 s";
  StepSeconds(0.15f);
  EXPECT_EQ(Overlays("Load"), 0u);
  // With nothing ready the second cover can only end by its upper limit, between 9.9 s and 10.05
  // s.
  FakeProvider::interReady = false;
  MakeOrchestrator(true);
  StepSeconds(9.9f);
  EXPECT_EQ(Overlays("Load"), 1u);
  StepSeconds(0.15f);
  EXPECT_EQ(Overlays("Load"), 0u) << "gone even though nothing ever loaded";
}

TEST_F(AdsTest, OverlaysCoverTheScreenAndTakeThePointer) {
  FakeProvider::interReady = true;
  ADSOsko* ads = MakeOrchestrator();
  ads->_ShowInter();
  // The overlay exists as soon as the call returns, so no frame is needed before looking at it.
  dw::SceneObject* overlay = ads->Loading();
  ASSERT_NE(overlay, nullptr);
  auto* canvas = overlay->GetComponent<dw::Canvas>();
  auto* black = overlay->GetComponent<dw::Image>();
  auto* label = overlay->GetComponentInChildren<dw::Text>();
  ASSERT_TRUE(canvas && black && label);
  EXPECT_EQ(canvas->sortingOrder, 99);
  EXPECT_EQ(black->color, dw::Color(0, 0, 0, 1));
  // An opaque image would still let presses through to the buttons below if it were not a raycast
  // target.
  EXPECT_TRUE(black->raycastTarget);
  EXPECT_EQ(label->text, "Loading");
  EXPECT_EQ(label->fontSize, 30);
  EXPECT_EQ(label->alignment, dw::TextAnchor::MiddleCenter);
}

}  // namespace
}  // namespace duskwell::test

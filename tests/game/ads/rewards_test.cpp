/*
 * Plays rewards from the offer to the grant with the real ADSprovider on the engine's house ad
 * network. A chest or a need window chooses the reward number, the offer window starts the video,
 * the network's callbacks come back through the provider, and the grant changes the stats, saves
 * and opens a message. Time must pass through Frame or Seconds, since Step alone never delivers
 * the ad callbacks. The tests read results from the stats and from the trace of opened prefabs,
 * saves and events, which they clear just before the part they count.
 */
#include <gtest/gtest.h>

#include "engine/ads/ad_formats.h"
#include "engine/ads/ad_network.h"
#include "engine/ads/house_ad.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/ui/button.h"
#include "game/ads/ADSprovider.h"
#include "game/ads/CanvasReward.h"
#include "game/ads/ChestADmoney.h"
#include "game/ads/GiftOsko.h"
#include "game/ui/messages/GiftWindows.h"
#include "game/ads/NeedWindows.h"
#include "support/game_fixture.h"

namespace duskwell::test {
namespace {

using dw::ads::AdNetwork;

class RewardsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    NewScene("Game");
    QuietLog();
    AdNetwork::Settings().autoCloseAfter = 0.2f;  // nobody presses the ad's close button here
  }
  // A frame as the loop runs it, ad callbacks included.
  void Frame() {
    // The scene moves first and the callbacks follow, so objects in the scene react to a callback
    // no earlier than the next frame.
    Step();
    AdNetwork::Deliver(1.0f / 60.0f);
  }
  void Seconds(float s) {
    for (float t = 0; t < s; t += 1.0f / 60.0f) Frame();
  }
  // The flags go in before Attach, because the provider takes them over at creation and requests
  // its ads from them.
  ADSOsko* Orchestrator(bool inter, bool reward, bool more = false) {
    auto owned = std::make_unique<ADSOsko>();
    owned->showInterstitial = inter;
    owned->showReward = reward;
    owned->moreInterstitials = more;
    auto* ads = static_cast<ADSOsko*>(scene().CreateObject("ADSOsko")->Attach(std::move(owned)));
    Seconds(0.6f);  // the network answers the loads
    return ads;
  }
  // Only for orchestrators whose provider is an ADSprovider, since the result of the cast is
  // dereferenced at once.
  ADSprovider& Provider(ADSOsko& ads) { return *dynamic_cast<ADSprovider*>(ads.Provider()); }
};

TEST_F(RewardsTest, GrantFollowsTheNumberAndEveryNumberSaves) {
  Orchestrator(false, false);
  struct Case { int number; int money, water, food; const char* event; };
  // Number 1 adds 30 money (7 to 37), 3 brings water to 100 and 4 brings food to 100. Number 9
  // stands for an unknown reward: no stat, event or message, yet it still saves.
  for (const Case& c : {Case{1, 37, 99, 10, "changeMoney"}, Case{3, 7, 100, 10, "changeWater"},
                        Case{4, 7, 99, 100, "changeFood"}, Case{9, 7, 99, 10, ""}}) {
    StaticS::_Money = 7;
    StaticS::_Water = 99;
    StaticS::_Food = 10;
    ADSOsko::RewardNumber = c.number;
    // Clearing here keeps the previous number's save and message out of this pass's counts.
    ClearTrace();
    GiftOsko::instance->_GetReward();
    EXPECT_EQ(StaticS::_Money, c.money) << c.number;
    EXPECT_EQ(StaticS::_Water, c.water) << c.number;
    EXPECT_EQ(StaticS::_Food, c.food) << c.number;
    EXPECT_EQ(Count("save"), 1) << "number " << c.number << " saves";
    EXPECT_EQ(Count("open", "UI/CanvasMessageReward"), *c.event ? 1 : 0);
    if (*c.event) EXPECT_EQ(Count("event", c.event), 1);
    for (auto* w : scene().FindObjectsOfType<CanvasMessageReward>()) w->_Close();
    Frame();
  }
}

TEST_F(RewardsTest, ChestOffersOnceWhileItsWindowIsUp) {
  dw::SceneObject* chest = scene().CreateObject("Chest");
  auto* offer = chest->AddComponent<ChestADmoney>();
  dw::SceneObject* player = scene().CreateObject("Player");
  player->SetTag("Player");
  auto* body = player->AddComponent<dw::CapsuleCollider>();
  dw::SceneObject* other = scene().CreateObject("Crate");
  auto* crate = other->AddComponent<dw::BoxCollider>();

  offer->OnTriggerEnter(*crate);
  EXPECT_FALSE(CanvasReward::instance) << "only the player opens it";
  offer->OnTriggerEnter(*body);
  // Two entries in one frame, as a player made of several colliders could cause, must still leave
  // a single window.
  offer->OnTriggerEnter(*body);
  Frame();
  EXPECT_EQ(scene().FindObjectsOfType<CanvasReward>().size(), 1u);
  EXPECT_EQ(ADSOsko::RewardNumber, 1);
  // The window remembers which object made the offer, so that watching can use up that one.
  EXPECT_EQ(CanvasReward::instance->_OfferObject.Get(), chest);
  CanvasReward::instance->_Close();
  Frame();
  EXPECT_FALSE(CanvasReward::instance);
  offer->OnTriggerEnter(*body);
  Frame();
  EXPECT_TRUE(CanvasReward::instance) << "walking in again offers again";
}

TEST_F(RewardsTest, NeedWindowButtonsWaitTwoSecondsAndClosingRestoresTheCursorByDevice) {
  for (const char* device : {"desktop", "mobile"}) {
    StaticS::_Device = device;
    // The cursor starts free and visible, the opposite of what closing must leave on desktop, so
    // that pass cannot succeed by doing nothing.
    dw::Input::SetCursorLocked(false);
    dw::Input::SetCursorVisible(true);
    Place("UI/CanvasWaterWant");
    Frame();
    NeedWindow* window = CanvasWaterWant::instance.Get();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->_ButtonAds->Object().ActiveInHierarchy());
    // The buttons are still hidden, so the handlers are called directly: they must refuse by
    // themselves and not rely on being invisible.
    window->_showAds();
    window->_Close();
    Frame();
    EXPECT_FALSE(CanvasReward::instance) << "no press in the first 2 s";
    EXPECT_TRUE(CanvasWaterWant::instance);
    EXPECT_TRUE(StaticS::_GamePause);
    Seconds(2.0f);
    EXPECT_TRUE(window->_ButtonClose->Object().ActiveInHierarchy());
    window->_Close();
    Frame();
    EXPECT_FALSE(CanvasWaterWant::instance);
    EXPECT_FALSE(StaticS::_GamePause);
    const bool desktop = std::string(device) == "desktop";
    EXPECT_EQ(dw::Input::CursorLocked(), desktop) << device;
    EXPECT_EQ(dw::Input::CursorVisible(), !desktop) << device;
  }
}

TEST_F(RewardsTest, WatchingForWaterRemovesTheWindowGrantsOneHundredAndSaves) {
  ADSOsko* ads = Orchestrator(false, true);
  StaticS::_Water = 30;
  Place("UI/CanvasWaterWant");
  // Just past the two seconds in which the window ignores presses.
  Seconds(2.1f);
  CanvasWaterWant::instance->_showAds();
  Frame();
  ASSERT_TRUE(CanvasReward::instance);
  EXPECT_EQ(ADSOsko::RewardNumber, 3);
  ClearTrace();
  CanvasReward::instance->_ShowAD();
  Frame();
  EXPECT_FALSE(CanvasWaterWant::instance) << "the offer is used up at Watch";
  // Covers the 0.3 s between the request and the ad, but not the video's run, so water must still
  // be 30.
  Seconds(0.4f);
  EXPECT_EQ(Count("open", "Ads/House/Rewarded"), 1);
  EXPECT_EQ(StaticS::_Water, 30) << "not before the video has run";
  Seconds(dw::ads::AdNetwork::Settings().rewardedSeconds + 0.5f);
  EXPECT_EQ(StaticS::_Water, 100);
  EXPECT_EQ(Count("save"), 1);
  EXPECT_EQ(Count("open", "UI/CanvasMessageReward"), 1);
  EXPECT_EQ(dw::ads::AdsOnScreen(), 0);
  // Readiness right after the grant shows that the provider loads again without a new
  // orchestrator.
  EXPECT_TRUE(Provider(*ads)._GetStateRewardAD()) << "the next video is asked for at the reward";
}

TEST_F(RewardsTest, ConsentIsGivenOnlyForZero) {
  // The callable is static and shared by all tests, so it is put back at the end.
  const auto kept = ADSprovider::policyValue;
  for (auto [policy, consent] : {std::pair{-1, false}, {0, true}, {1, false}}) {
    // The init capture copies the value, as a structured binding could not be captured directly
    // before C++20. It must be set before the orchestrator, whose creation reads it.
    ADSprovider::policyValue = [p = policy] { return p; };
    Orchestrator(false, false);
    EXPECT_EQ(AdNetwork::Consent(), consent) << policy;
  }
  ADSprovider::policyValue = kept;
}

TEST_F(RewardsTest, BannerIsTheSafeAreaWidthInDpAtTheBottom) {
  AdNetwork::SetScreen(1200, 2400, 320, 1080);
  auto owned = std::make_unique<ADSOsko>();
  owned->showBanner = true;
  auto* ads = static_cast<ADSOsko*>(scene().CreateObject("ADSOsko")->Attach(std::move(owned)));
  const dw::ads::BannerView* banner = Provider(*ads).Banner();
  ASSERT_NE(banner, nullptr);
  // 320 dpi is twice the 160 dpi at which one dp is one pixel, so the safe width of 1080 px gives
  // 1080 / 2 = 540 dp. The full 1200 px would give 600.
  EXPECT_EQ(banner->Size().widthDp, 540);
  EXPECT_EQ(banner->Size().heightDp, 50);
  EXPECT_EQ(banner->Position(), dw::ads::AdPosition::Bottom);
  Seconds(0.6f);
  EXPECT_EQ(Count("open", "Ads/House/Banner"), 1) << "shown when it loads";
}

TEST_F(RewardsTest, WithoutMoreInterstitialsTheSecondShowFindsNone) {
  for (bool more : {false, true}) {
    ADSOsko* ads = Orchestrator(true, false, more);
    ClearTrace();
    ads->_ShowInter();
    Seconds(0.5f);
    EXPECT_EQ(Count("open", "Ads/House/Interstitial"), 1);
    Seconds(dw::ads::AdNetwork::Settings().interstitialSeconds + 1.0f);
    // The first ad has run out by now; a new one is ready only if the provider was told to load
    // more.
    EXPECT_EQ(ads->_GetStateInterstitial(), more) << "more " << more;
    ads->_ShowInter();
    Seconds(0.5f);
    EXPECT_EQ(Count("open", "Ads/House/Interstitial"), more ? 2 : 1);
    scene().Destroy(&ads->Object());
    // Lets an ad still on screen finish after its orchestrator is gone, so the next pass starts
    // with none showing.
    Seconds(dw::ads::AdNetwork::Settings().interstitialSeconds + 1.0f);
  }
}

TEST_F(RewardsTest, ServingModesFailSilentlyOrWithoutReward) {
  // NoFill never loads, so the notice appears. FailShow loads but opens nothing, and no notice
  // either. CloseEarly opens the video and ends it before the reward.
  struct Case { dw::ads::Serving serving; bool loaded; int shown; };
  for (const Case& c : {Case{dw::ads::Serving::NoFill, false, 0}, Case{dw::ads::Serving::FailShow, true, 0},
                        Case{dw::ads::Serving::CloseEarly, true, 1}}) {
    AdNetwork::Settings().serving = c.serving;
    StaticS::_Food = 20;
    ADSOsko::RewardNumber = 4;
    ADSOsko* ads = Orchestrator(false, true);
    EXPECT_EQ(Provider(*ads)._GetStateRewardAD(), c.loaded);
    ClearTrace();
    ads->_ShowReward();
    Seconds(dw::ads::AdNetwork::Settings().rewardedSeconds + 1.0f);
    EXPECT_EQ(Count("open", "Ads/House/Rewarded"), c.shown);
    EXPECT_EQ(Count("open", "UI/ADS/RewardNO"), c.loaded ? 0 : 1);
    EXPECT_EQ(StaticS::_Food, 20) << "nothing granted";
    EXPECT_FALSE(Provider(*ads)._GetStateRewardAD()) << "no new video for the rest of the scene";
    scene().Destroy(&ads->Object());
    Frame();
  }
}

}  // namespace
}  // namespace duskwell::test

namespace duskwell::test {
namespace {

TEST_F(RewardsTest, HintRewardMarksEveryItemButCoinsAndSaves) {
  Orchestrator(false, false);
  // Three pick-ups, one of them a coin, so two markers are expected.
  for (const char* item : {"Objects/bookred", "Objects/coin", "Objects/bread"}) Place(item);
  Frame();
  ADSOsko::RewardNumber = 2;
  ClearTrace();
  GiftOsko::instance->_GetReward();
  Frame();
  EXPECT_EQ(Count("open", "Engine/FX/FxInfo"), 2) << "the book and the bread, not the coin";
  EXPECT_EQ(Count("open", "UI/CanvasMessageReward"), 1);
  EXPECT_EQ(Count("save"), 1);
  EXPECT_EQ(CountNamed("Podskazka"), 0u) << "the one-shot action removed itself";
}

}  // namespace
}  // namespace duskwell::test

namespace duskwell::test {
namespace {

TEST_F(RewardsTest, InterstitialStaysUpOverTheNextSceneWithTheTimeItHasLeft) {
  ADSOsko* ads = Orchestrator(true, false);
  ads->_ShowInter();
  Seconds(1.0f);  // 0.3 s to show, then 0.7 s of its countdown
  ASSERT_EQ(dw::ads::AdsOnScreen(), 1);
  NewScene("Lobby");  // the menu's scene change goes on behind the ad
  Frame();
  auto* screen = scene().FindObjectOfType<dw::ads::HouseAdScreen>();
  ASSERT_NE(screen, nullptr) << "carried into the new scene";
  const float full = AdNetwork::Settings().interstitialSeconds;
  // About 0.7 s of the countdown is used up, so the time left lies between full - 1.0 and full -
  // 0.5. A countdown restarted by the scene change would be almost full and fail here.
  EXPECT_LT(screen->SecondsLeft(), full - 0.5f);
  EXPECT_GT(screen->SecondsLeft(), full - 1.0f);
  Seconds(full);
  EXPECT_EQ(dw::ads::AdsOnScreen(), 0) << "it still closes after its countdown";
}

}  // namespace
}  // namespace duskwell::test

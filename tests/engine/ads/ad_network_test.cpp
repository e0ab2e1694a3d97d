/*
 * Checks the ad network's queue: requests made on an ad are answered later, when Deliver moves
 * time forward, through the handlers in the ad's events. The network's state is static, so the
 * fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_formats.h"
#include "engine/ads/ad_network.h"

namespace dw::ads {
namespace {

class AdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override { AdNetwork::Reset(); }
  void TearDown() override { AdNetwork::Reset(); }
  // Plays the frame loop in steps of 0.1 seconds; Run(0.2f) delivers twice.
  static void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) AdNetwork::Deliver(0.1f);
  }
};

TEST_F(AdNetworkTest, LoadAnswersComeOnlyFromTheFrameLoopAfterTheLatency) {
  struct Case { bool enabled; Serving serving; bool loaded; std::string failure; };
  // The last case would fill but is switched off, so being disabled wins over the serving mode.
  for (const Case& c : {Case{true, Serving::Fill, true, ""}, Case{true, Serving::NoFill, false, "No fill"},
                        Case{false, Serving::Fill, false, "Advertising is switched off"}}) {
    AdNetwork::Settings().enabled = c.enabled;
    AdNetwork::Settings().serving = c.serving;
    InterstitialAd ad("unit");
    std::vector<std::string> heard;
    ad.events.loaded = [&] { heard.push_back("loaded"); };
    ad.events.failedToLoad = [&](const std::string& m) { heard.push_back(m); };
    ad.LoadAd(AdNetwork::DefaultRequest());
    EXPECT_TRUE(heard.empty()) << "never inside the request";
    // This stops about halfway through the latency; the next run carries past it.
    Run(AdNetwork::Settings().loadLatency * 0.5f);
    EXPECT_TRUE(heard.empty()) << "not before the latency";
    Run(AdNetwork::Settings().loadLatency);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], c.loaded ? "loaded" : c.failure);
    EXPECT_EQ(ad.IsLoaded(), c.loaded);
  }
}

TEST_F(AdNetworkTest, DestroyedAdsHearNothingAndHandlersMayDestroyTheirOwnAd) {
  auto gone = std::make_unique<RewardedAd>("unit");
  int heard = 0;
  gone->events.loaded = [&] { ++heard; };
  gone->LoadAd({});
  // The ad goes while its answer is still pending, and the delivery below must skip it.
  gone.reset();
  Run(1);
  EXPECT_EQ(heard, 0);

  auto self = std::make_unique<RewardedAd>("unit");
  // The handler is stored in the ad it destroys, yet ++heard still runs afterwards, so delivery
  // has to keep the handler alive until it returns.
  self->events.loaded = [&] {
    self.reset();  // as a provider does when it asks for the next video
    ++heard;
  };
  self->LoadAd({});
  Run(1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(AdNetwork::Pending(), 0u);
}

TEST_F(AdNetworkTest, ShowWithoutALoadedAdOrAScreenFailsThroughTheQueue) {
  InterstitialAd ad("unit");
  std::vector<std::string> failures;
  ad.events.failedToShow = [&](const std::string& m) { failures.push_back(m); };
  // Nothing has been loaded yet, which gives the first of the two messages.
  ad.Show();
  Run(0.2f);
  ad.LoadAd({});
  Run(1);
  ad.Show();  // loaded, but there is no scene to draw it over
  Run(0.2f);
  EXPECT_EQ(failures, (std::vector<std::string>{"The ad is not loaded", "No screen to show the ad on"}));
  EXPECT_FALSE(ad.IsLoaded()) << "a failed show uses the ad up";
}

TEST_F(AdNetworkTest, PixelsToDpFollowsTheDensity) {
  AdNetwork::SetScreen(2400, 1080, 480);
  // A dp is a pixel at 160 dots per inch, so at 480 it takes three: 1080 / 3 = 360.
  EXPECT_FLOAT_EQ(AdNetwork::PixelsToDp(1080), 360);
  EXPECT_FLOAT_EQ(AdNetwork::SafeAreaWidth(), 2400);
  Serving s{};
  EXPECT_TRUE(ParseServing("closeearly", s));
  EXPECT_EQ(s, Serving::CloseEarly);
  EXPECT_FALSE(ParseServing("sometimes", s));
}

}  // namespace
}  // namespace dw::ads

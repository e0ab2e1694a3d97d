/*
 * Drives the frame loop over small test scenes and checks when a requested scene change takes
 * effect, how many fixed steps a stretch of game time yields, what Run returns when the start
 * scene cannot load, and how frame budgets are worked out. Game time and the count of destroyed
 * probes are shared by the process, so the fixture resets both before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "engine/runtime/loop_probe.h"

namespace {

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dw::Time::Reset();
    dw::RegisterResourceLoaders();
    dwtest::LoopProbe::Register();
    dw::Resources::SetContentRoot(DW_TEST_DATA_DIR "/content");
    dwtest::g_probeDestroyed = 0;
  }
};

TEST_F(FrameLoopTest, RequestedSceneLoadsAfterTheFrameAndDiscardsTheOldWhole) {
  std::vector<std::string> trace;
  dw::Trace::Enable(true);
  dw::Trace::SetOutput([&](std::string_view l) { trace.emplace_back(l); });
  dw::LoopOptions options;
  options.startScene = "LoopA";
  options.maxFrames = 6;
  dw::FrameLoop loop(options);
  EXPECT_EQ(loop.Run(), 0);
  dw::Trace::Enable(false);
  dw::Trace::SetOutput(nullptr);

  ASSERT_NE(loop.ActiveScene(), nullptr);
  EXPECT_EQ(loop.ActiveScene()->Name(), "LoopB");
  EXPECT_EQ(dwtest::g_probeDestroyed, 1) << "the old scene's component went with it";
  auto* arrived = loop.ActiveScene()->Find("Arrived")->GetComponent<dwtest::LoopProbe>();
  // Of the six frames, three run in LoopA, whose probe asks for LoopB on the third, and three in
  // LoopB.
  EXPECT_EQ(arrived->frames, 3) << "the new scene runs from the frame after the request";
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[0], "t=0.000 scene LoopA");
  EXPECT_EQ(trace[1], "t=0.050 scene LoopB");
}

TEST_F(FrameLoopTest, FixedStepsFollowGameTime) {
  class Counter : public dw::Component {
   public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  dw::LoopOptions options;
  options.startScene = "LoopB";
  dw::FrameLoop loop(options);
  ASSERT_TRUE(loop.LoadScene("LoopB"));
  auto* c = loop.ActiveScene()->CreateObject("c")->AddComponent<Counter>();
  // Fifty steps in one second means a fixed step of 0.02 s; the tolerance of one allows for
  // rounding in the summed frame times.
  for (int i = 0; i < 60; ++i) loop.RunFrame(1.0f / 60.0f);  // one second
  EXPECT_NEAR(c->fixed, 50, 1);
  // A 0.1 s frame has to run five steps, so ten of them add another 50.
  for (int i = 0; i < 10; ++i) loop.RunFrame(0.1f);  // slow frames catch up
  EXPECT_NEAR(c->fixed, 100, 1);
}

TEST_F(FrameLoopTest, MissingSceneIsAnErrorNotACrash) {
  dw::LoopOptions options;
  options.startScene = "NoSuchScene";
  dw::FrameLoop loop(options);
  auto quiet = dw::SetLogSink([](dw::LogLevel, std::string_view) {});
  EXPECT_EQ(loop.Run(), 1);
  dw::SetLogSink(quiet);
}

}  // namespace

// The lower of the game's target rate and the player's cap paces the window; 0 is no limit.
TEST(FrameBudget, TheLowerRateWins) {
  struct Case {
    int target, cap;
    double seconds;
  };
  // Zero and negative rates drop out before the comparison: {0, 90} gives 1/90 s, not 0, and {-1,
  // 0} leaves no limit, a budget of 0.
  for (const Case& c : {Case{60, 0, 1.0 / 60}, Case{0, 0, 0}, Case{160, 30, 1.0 / 30}, Case{30, 144, 1.0 / 30},
                        Case{0, 90, 1.0 / 90}, Case{-1, 0, 0}})
    EXPECT_DOUBLE_EQ(dw::PlatformHooks::FrameBudgetSeconds(c.target, c.cap), c.seconds) << c.target << " " << c.cap;
}

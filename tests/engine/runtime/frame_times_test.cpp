/*
 * Checks the per-frame timing record: the frames gathered by a running loop, the summary worked
 * out from them, and the CSV file written out. In these tests a frame is marked first when it
 * opens the record or follows a frame that spent time loading, and the summary leaves such frames
 * out.
 */
#include "engine/runtime/frame_times.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/time.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/loop_probe.h"

namespace {

TEST(FrameTimes, TheLoopRecordsEveryFrameAndMarksEachScenesFirst) {
  dw::Time::Reset();
  dw::RegisterResourceLoaders();
  dwtest::LoopProbe::Register();
  dw::Resources::SetContentRoot(DW_TEST_DATA_DIR "/content");
  dw::LoopOptions options;
  options.startScene = "LoopA";  // asks for LoopB on its third frame
  options.maxFrames = 6;
  dw::FrameLoop loop(options);
  dw::FrameTimes times;
  loop.SetFrameTimes(&times);
  EXPECT_EQ(loop.Run(), 0);

  const auto& f = times.Frames();
  ASSERT_EQ(f.size(), 6u);
  for (size_t i = 0; i < f.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(times.SceneNames()[static_cast<size_t>(f[i].scene)], i < 3 ? "LoopA" : "LoopB");
    EXPECT_EQ(f[i].first, i == 0 || i == 3);
    EXPECT_GE(f[i].simMs, 0);
    EXPECT_EQ(f[i].loadMs > 0, i == 2) << "the load belongs to the frame that ended with it";
  }
  EXPECT_EQ(times.Summarise().frames, 4u);
}

TEST(FrameTimes, SummaryLeavesOutFirstFramesAndCountsFramesOverBudget) {
  dw::FrameTimes times;
  times.Add("Game", 90, 10, 0);  // first frame: uploads, not counted
  // Sim and render are i * 0.1 ms each, so the totals run from 0.2 to 20.0 ms in steps of 0.2.
  for (int i = 1; i <= 100; ++i) times.Add("Game", static_cast<float>(i) * 0.1f, static_cast<float>(i) * 0.1f, 0);
  times.Add("Game", 15, 5, 30);  // the frame that loads the next scene counts without its load
  times.Add("Game", 200, 0, 0);  // first of the reloaded scene (same name)
  const dw::FrameTimes::Summary s = times.Summarise();
  EXPECT_EQ(s.frames, 101u);
  EXPECT_FLOAT_EQ(s.p50, 10.2f);   // nearest rank: the 51st of 101
  EXPECT_FLOAT_EQ(s.p99, 20.0f);   // the 100th
  EXPECT_FLOAT_EQ(s.max, 20.0f);
  // The frames from i = 84 (16.8 ms) to 100 make 17, and the loading frame at 15 + 5 ms makes 18;
  // i = 83 at 16.6 ms stays within the budget.
  EXPECT_EQ(s.over, 18u);          // 17.0 .. 20.0 ms, and the loading frame
  // The loading frame ties at 20.0 ms, but the earlier frame keeps the maximum. Index 0 is the
  // left-out first frame, so i matches the index.
  EXPECT_EQ(s.maxFrame, 100);
  EXPECT_EQ(s.maxScene, "Game");
}

TEST(FrameTimes, WritesOneLinePerFrameAndNamesTheFileItCannotWrite) {
  dw::FrameTimes times;
  times.Add("Lobby", 1.5f, 2.25f, 0);
  times.Add("Lobby", 1, 1, 12);
  const std::string path = testing::TempDir() + "frame_times_test.csv";
  std::string error;
  ASSERT_TRUE(times.Write(path, &error)) << error;
  std::ifstream in(path);
  std::string header, first, second, extra;
  std::getline(in, header);
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(header, "frame,scene,first,sim_ms,render_ms,total_ms,load_ms");
  EXPECT_EQ(first, "0,Lobby,1,1.500,2.250,3.750,0.000");
  EXPECT_EQ(second, "1,Lobby,0,1.000,1.000,2.000,12.000");
  EXPECT_FALSE(std::getline(in, extra));
  std::filesystem::remove(path);

  const std::string missing = testing::TempDir() + "no-such-folder/times.csv";
  EXPECT_FALSE(times.Write(missing, &error));
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  // On Linux /dev/full opens normally and fails only when data is written out, so Write must
  // notice errors up to the final flush, not just at opening.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(times.Write("/dev/full", &error)) << "a full disk is not reported as written";
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
  }
}

}  // namespace

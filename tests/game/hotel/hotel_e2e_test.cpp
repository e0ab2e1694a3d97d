// Whole runs from the lobby with the autoplay bot, headless: the hotel mode as a player meets it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/save/SPlayerPrefs.h"
#include "hotel_run.h"

namespace duskwell::test {
namespace {

class HotelEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    saveDir_ = std::filesystem::temp_directory_path() / ("dw-hotel-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saveDir_);
  }
  void TearDown() override { std::filesystem::remove_all(saveDir_); }

  HotelRun Run(const AutoplayOptions& options, std::uint64_t seed = 1, const std::string& start = "Lobby") {
    HotelRun run = RunHotel(start, options, saveDir_.string(), 400, seed);
    if (!run.finished || std::getenv("DW_HOTEL_TRACE"))
      for (const std::string& line : run.trace)
        if (line.find("autoplay") != std::string::npos) std::printf("%s\n", line.c_str());
    return run;
  }
  std::filesystem::path saveDir_;
};

TEST_F(HotelEndToEnd, WinRaisesTheLevelAndTheNextRunFacesTheNextMurderer) {
  HotelRun first = Run({.mode = 1});
  ASSERT_TRUE(first.finished);
  EXPECT_EQ(first.report.result, "Win");
  EXPECT_EQ(first.report.task, 0);
  EXPECT_EQ(first.report.level, 1);
  EXPECT_EQ(first.report.stars, 2) << "Normal gives two stars";
  EXPECT_EQ(first.ScenesLoaded(), (std::vector<std::string>{"Lobby", "GameMode", "Game", "Win", "Main"}));
  EXPECT_GE(first.Count("open _Duskwell/Tasks/Task0"), 1) << "the night content of murderer 0";

  // A new process on the same save: murderer 1 is open now and the bot takes it, on Hard.
  HotelRun second = Run({.mode = 2});
  ASSERT_TRUE(second.finished);
  EXPECT_EQ(second.Count("choose murderer 1"), 1);
  EXPECT_EQ(second.report.task, 1);
  if (second.report.result == "Win") {
    EXPECT_EQ(second.report.level, 2);
    EXPECT_EQ(second.report.stars, 3);
    EXPECT_GE(second.report.money, first.report.money + 5) << "murderer 1 pays a bonus of 5";
  } else {
    EXPECT_EQ(second.report.level, 1) << "a loss keeps the level";
  }
}

TEST_F(HotelEndToEnd, WalkingIntoTheMurdererCostsEveryLifeThenGameOver) {
  // A skin with three lives, as a save would hold it.
  SPlayerPrefs::SetSaveDir(saveDir_.string());
  ASSERT_TRUE(SPlayerPrefs::SetString("_PrefabPlayer", "Skins/Players/6"));
  HotelRun run = Run({.mode = 1, .die = true});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.report.result, "GameOver");
  EXPECT_EQ(run.report.level, 0);
  EXPECT_EQ(run.Count("open UI/CanvasLifeMinus"), 2) << "one life-loss window per life but the last";
  EXPECT_EQ(run.report.lifeWindows, 2);
  EXPECT_EQ(run.ScenesLoaded(), (std::vector<std::string>{"Lobby", "GameMode", "Game", "GameOver", "Main"}));
}

// Started where a player starts: the consent question, then the main menu; a returning player's
// rating window is put off before Play.
TEST_F(HotelEndToEnd, FromTheConsentScreenThroughTheMainMenuToANightAndBack) {
  const std::vector<std::string> consent = {"Policy", "Main", "Lobby", "GameMode", "Game"};
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first start" : "returning player");
    HotelRun played = Run({.mode = 1}, 1, "Policy");
    ASSERT_TRUE(played.finished);
    const std::vector<std::string> scenes = played.ScenesLoaded();
    ASSERT_EQ(scenes.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 5), consent);
    EXPECT_TRUE(scenes[5] == "Win" || scenes[5] == "GameOver") << scenes[5];
    EXPECT_EQ(scenes[6], "Main");
    EXPECT_EQ(played.Count("press _Play"), 1);
  }
}

// A hard night on which the murderer hunts the bot: the chase renews its destination every
// frame, and still ends (by a catch, the last seen place or a lost path) within a minute.
TEST_F(HotelEndToEnd, AChaseOnAHardNightEndsWithinAMinute) {
  SPlayerPrefs::SetSaveDir(saveDir_.string());
  ASSERT_TRUE(SPlayerPrefs::SetInt("_LevelPlayer", 0));
  HotelRun run = Run({.mode = 2}, 7);  // a seed on which the murderer does find the bot
  ASSERT_TRUE(run.finished) << "the night ends, by the bot's escape or by a catch";
  EXPECT_EQ(run.report.task, 0);
  int chases = 0;
  for (const std::string& line : run.trace) {
    if (line.find("murderer chase") != std::string::npos && line.find("over") == std::string::npos) ++chases;
    const size_t at = line.find("chase over after ");
    if (at != std::string::npos) EXPECT_LE(std::stof(line.substr(at + 17)), 60.0f) << line;
  }
  EXPECT_GE(chases, 1) << "the murderer hunts on this night";
}

}  // namespace
}  // namespace duskwell::test

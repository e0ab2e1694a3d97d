// A headless run from the lobby with a pistol and its ammunition in the inventory: the bot takes
// the pistol from the backpack window and shoots a practice target down, through input only.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "../hotel/hotel_run.h"
#include "game/core/save/SPlayerPrefs.h"

namespace duskwell::test {
namespace {

// Plays one 14 s lobby run from a prepared save and judges it by the trace lines it leaves. The
// inventory is written before the run starts, the bot then plays, and the loop over the trace
// gathers the ammunition counts and the first position of each event. The order of those positions
// shows that the window was opened before the first shot.
TEST(RangeE2E, TheBotTakesThePistolFromTheBackpackAndShootsATargetDown) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / "dw-range-e2e";
  std::filesystem::remove_all(save);
  std::filesystem::create_directories(save);
  RegisterForHotel();
  SPlayerPrefs::ResetForTests();
  SPlayerPrefs::SetSaveDir(save.string());
  ASSERT_TRUE(SPlayerPrefs::SetString("_BackPack", "glock_17:1;ammo_pistols:24;"));
  const HotelRun run = RunHotel("Lobby", {.mode = 1}, save.string(), 14.0);
  std::filesystem::remove_all(save);

  // Matches shots that hit Face; the two groups are the rounds left in the magazine of 17 and in
  // the inventory.
  const std::regex shot(R"(shot pistols magazine (\d+)/17 ammo_pistols (\d+) hit Face)");
  std::vector<int> magazine, ammo;
  size_t opened = std::string::npos, down = std::string::npos, firstShot = std::string::npos;
  for (size_t i = 0; i < run.trace.size(); ++i) {
    const std::string& line = run.trace[i];
    std::smatch m;
    if (std::regex_search(line, m, shot)) {
      magazine.push_back(std::stoi(m[1]));
      ammo.push_back(std::stoi(m[2]));
      if (firstShot == std::string::npos) firstShot = i;
    }
    if (opened == std::string::npos && line.find("open Poyas/BackPack") != std::string::npos) opened = i;
    if (down == std::string::npos && line.find(" down") != std::string::npos && line.find("target ") != std::string::npos)
      down = i;
  }
  ASSERT_NE(opened, std::string::npos) << "the backpack window opened";
  // npos is the largest size_t, so without this check the order test below would pass with no shot
  // at all.
  ASSERT_NE(firstShot, std::string::npos) << "shots were fired";
  EXPECT_LT(opened, firstShot);
  ASSERT_NE(down, std::string::npos) << "a target went down";
  ASSERT_GE(ammo.size(), 5u) << "the nearest target takes several pistol hits";
  for (size_t i = 0; i < ammo.size(); ++i) {
    // 24 rounds and a magazine of 17 leave 23 and 16 after the first shot. The counts must fall by
    // one from match to match, so a shot that hit something else in between would break the row.
    EXPECT_EQ(ammo[i], 23 - static_cast<int>(i)) << "one unit of inventory ammunition per shot";
    EXPECT_EQ(magazine[i], 16 - static_cast<int>(i));
  }
  EXPECT_EQ(run.Count("autoplay practice done"), 1);
}

}  // namespace
}  // namespace duskwell::test

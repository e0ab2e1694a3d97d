// Whole headless rides from a fresh save, driven by the bot through input only: it takes the
// pistol and rounds from the crate on its wagon and wins; told to die it only watches, and the
// monster's first blow on a wagon ends the run. Each result is followed by the next scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../hotel/hotel_run.h"
#include "game/core/save/SPlayerPrefs.h"

namespace duskwell::test {
namespace {

HotelRun Ride(bool die) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / (die ? "dw-train-die" : "dw-train-win");
  std::filesystem::remove_all(save);
  std::filesystem::create_directories(save);
  RegisterForHotel();
  SPlayerPrefs::ResetForTests();
  SPlayerPrefs::SetSaveDir(save.string());
  HotelRun run = RunHotel("Train", {.mode = 1, .die = die}, save.string(), 90.0);
  std::filesystem::remove_all(save);
  return run;
}

bool Loaded(const HotelRun& run, const std::string& a, const std::string& b) {
  const std::vector<std::string> scenes = run.ScenesLoaded();
  const auto at = std::find(scenes.begin(), scenes.end(), a);
  return at != scenes.end() && std::find(at, scenes.end(), b) != scenes.end();
}

TEST(TrainE2E, TheBotArmsItselfAndWins) {
  const HotelRun run = Ride(false);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.report.result, "Win");
  EXPECT_GE(run.Count("train: holding 1 and 72 rounds"), 1) << "the pistol and three boxes of rounds were taken";
  EXPECT_TRUE(Loaded(run, "Win", "Main"));
  EXPECT_GT(run.report.money, 0) << "the monster's returns or the money objects paid";
}

TEST(TrainE2E, UnopposedTheMonsterEndsTheRide) {
  const HotelRun run = Ride(true);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.report.result, "GameOver");
  EXPECT_TRUE(Loaded(run, "GameOver", "Main"));
}

}  // namespace
}  // namespace duskwell::test

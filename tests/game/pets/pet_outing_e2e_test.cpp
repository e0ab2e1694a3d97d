// A headless run from the lobby with coins for a pet box: the bot buys the box, summons the pet,
// walks it to the trainer and sends it to school through the pet window; the record keeps the
// lessons in the save, and a second run finds it again.
#include <gtest/gtest.h>

#include <filesystem>

#include "../hotel/hotel_run.h"
#include "game/core/save/SPlayerPrefs.h"

namespace duskwell::test {
namespace {

TEST(PetOutingE2E, TheBotSendsABoughtPetToSchoolAndTheRecordIsSaved) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / "dw-pet-outing-e2e";
  std::filesystem::remove_all(save);
  std::filesystem::create_directories(save);
  RegisterForHotel();
  SPlayerPrefs::ResetForTests();
  SPlayerPrefs::SetSaveDir(save.string());
  ASSERT_TRUE(SPlayerPrefs::SetInt("_Money", 200));
  // The outing ends well inside the lobby's first 40 s; the night is not needed here.
  const HotelRun first = RunHotel("Lobby", {.mode = 1, .pet = true}, save.string(), 40.0);
  EXPECT_EQ(first.report.pet, "Dog1:10");
  std::string saved;
  for (const std::string& line : first.trace)
    if (line.find("bought dog1Store") != std::string::npos) saved = line;
  EXPECT_FALSE(saved.empty()) << "the box was bought at the counter";

  // The box is kept and the record found again: ten more lessons on top.
  SPlayerPrefs::ResetForTests();
  SPlayerPrefs::SetSaveDir(save.string());
  EXPECT_EQ(SPlayerPrefs::GetString("_Pets", ""), "Dog1:10:0:0:0:0;");
  const HotelRun second = RunHotel("Lobby", {.mode = 1, .pet = true}, save.string(), 40.0);
  EXPECT_EQ(second.report.pet, "Dog1:20");
  std::filesystem::remove_all(save);
}

}  // namespace
}  // namespace duskwell::test

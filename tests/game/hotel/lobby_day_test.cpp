// The hotel lobby by day with the autoplay bot, headless: the bot greets the doorman and talks to
// the trader as a player would, the bellhop delivers luggage, and no guest stays stuck.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "hotel_run.h"

namespace duskwell::test {
namespace {

// "t=<s> guest <name> gave up its point (x, z) at (x, z)": the walker's name and where it stood.
bool GaveUp(const std::string& line, std::string& name, float& x, float& z) {
  const size_t at = line.find(" guest ");
  const size_t gave = line.find(" gave up its point ");
  const size_t from = line.rfind(" at (");
  if (at == std::string::npos || gave == std::string::npos || from == std::string::npos) return false;
  name = line.substr(at + 7, gave - at - 7);
  return std::sscanf(line.c_str() + from, " at (%f, %f)", &x, &z) == 2;
}

TEST(LobbyDay, DialoguesDeliveriesAndNoStuckGuestInTheFirstTwoMinutes) {
  const auto save = std::filesystem::temp_directory_path() / ("dw-lobby-day-" + std::to_string(::getpid()));
  std::filesystem::remove_all(save);
  const HotelRun run = RunHotel("Lobby", {.mode = 1}, save.string(), 120);
  std::filesystem::remove_all(save);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.report.result, "Win") << "the talks do not cost the night";

  // Both staff dialogues run whole, in order of the bot's walk, each line on its side.
  for (const char* line : {"dialogue DoormanGreeting start", "dialogue DoormanGreeting right Welcome to the Hotel!",
                           "dialogue DoormanGreeting left Welcome to the Hotel!",
                           "dialogue DoormanGreeting right -Thank you!", "dialogue DoormanGreeting end",
                           "dialogue TraderTalk start", "dialogue TraderTalk left You must pass the previous level!",
                           "dialogue TraderTalk right -Good evening! I'll take you to your hotel.",
                           "dialogue TraderTalk end"})
    EXPECT_EQ(run.Count(line), 1) << line;
  EXPECT_GE(run.Count("event FinalPointAction"), 1) << "the bellhop brings luggage to the reception";

  // Strollers keep walking: each reaches points, and none gives up twice running from one place.
  std::map<std::string, std::pair<float, float>> lastGaveUp;
  for (const char* walker : {"GuestStroller", "GuestWaver", "GuestChildStroller"})
    EXPECT_GE(run.Count(std::string("guest ") + walker + " reached its point"), 1) << walker;
  for (const std::string& line : run.trace) {
    std::string name;
    float x = 0, z = 0;
    if (line.find(" reached its point") != std::string::npos) {
      lastGaveUp.erase(line.substr(line.find(" guest ") + 7, line.find(" reached") - line.find(" guest ") - 7));
      continue;
    }
    if (!GaveUp(line, name, x, z)) continue;
    if (auto before = lastGaveUp.find(name); before != lastGaveUp.end())
      EXPECT_GT(std::hypot(x - before->second.first, z - before->second.second), 0.5f) << name << " stuck: " << line;
    lastGaveUp[name] = {x, z};
  }
}

}  // namespace
}  // namespace duskwell::test

#pragma once
// A whole headless run of the game from a scene, driven by the autoplay bot, with the run
// trace captured: what the end-to-end tests of the hotel mode look at.
#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"

namespace duskwell::test {

struct HotelRun {
  AutoplayResult report;
  bool finished = false;
  int exitCode = 0;
  std::vector<std::string> trace;  // every trace line, "<time> <kind> <text>"

  [[nodiscard]] int Count(const std::string& needle) const;
  [[nodiscard]] std::vector<std::string> ScenesLoaded() const;
};

// Registers every engine and game component the hotel scenes use (once per process).
void RegisterForHotel();

// A fresh process state for a run: statics, time, input, seed, content root, save folder.
void ResetForRun(const std::string& saveDir, std::uint64_t seed = 1);

// Registers everything once, points the save at `saveDir`, and runs until the bot is done or
// `maxSeconds` of game time pass.
HotelRun RunHotel(const std::string& startScene, const AutoplayOptions& options, const std::string& saveDir,
                  double maxSeconds, std::uint64_t seed = 1);

}  // namespace duskwell::test

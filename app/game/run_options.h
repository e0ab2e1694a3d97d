#pragma once
// Which launch options shape a run, as a recording stores them and a replay applies them.
#include <map>
#include <optional>
#include <string>

#include "app/game/launch_options.h"
#include "engine/platform/save_store.h"

namespace duskwell {

// What the platform told the game that a headless replay cannot learn from its own.
struct PlatformFacts {
  bool mouseAsTouch = false;  // a windowed touch run: the mouse acts as a finger
  bool soundMissing = false;  // no sound device: the game says so once
};

// The options a replay needs to start the same run, keyed by their command-line names, the
// platform's facts and the control bindings (run_bindings.h; actions must be defined).
std::map<std::string, std::string> RunShapingOptions(const LaunchOptions& options, const PlatformFacts& facts);

// `base` with the recorded options applied, headless. Nullopt and `error` (naming the file and
// the option) when one is unknown or its value is bad.
std::optional<LaunchOptions> ApplyRunShapingOptions(const std::map<std::string, std::string>& recorded,
                                                    const LaunchOptions& base, const std::string& file,
                                                    std::string& error);

// The platform's facts of the recorded run.
PlatformFacts RecordedPlatformFacts(const std::map<std::string, std::string>& recorded);

// The save in the game's save folder, as the run is about to read it.
std::vector<dw::SaveEntry> SaveSnapshot();

// Writes a recorded save into the game's save folder, which must hold no save yet (a replay never
// overwrites one). False and `error` otherwise.
bool SeedSave(const std::vector<dw::SaveEntry>& save, std::string& error);

}  // namespace duskwell

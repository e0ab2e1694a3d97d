#pragma once
#include "app/game/launch_options.h"

namespace duskwell {
// Sets up every subsystem from the options and runs the game; returns the exit code.
int RunGame(const LaunchOptions& given);
// Registers every engine and game component and resource loader (once per process).
void RegisterEverything();
}  // namespace duskwell

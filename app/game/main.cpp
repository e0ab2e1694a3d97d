// The game executable: windowed, or headless with a fixed time step.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game/game_app.h"
#include "app/game/launch_options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = duskwell::ParseLaunchOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "duskwell: %s\n%s", error.c_str(), duskwell::LaunchUsage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(duskwell::LaunchUsage().c_str(), stdout);
    return 0;
  }
  return duskwell::RunGame(*options);
}

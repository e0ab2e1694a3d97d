// The game executable: windowed, or headless with a fixed time step.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game/game_app.h"
#include "app/game/launch_options.h"

// Turns the arguments after the program name into options and hands them to RunGame, whose result
// becomes the exit code; a bad option exits 2 through stderr, help exits 0 through stdout.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string message;
  auto options = duskwell::ParseLaunchOptions(args, message);
  if (!options) {
    std::fprintf(stderr, "duskwell: %s\nRun 'duskwell --help' for the options.\n", message.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(message.c_str(), stdout);
    return 0;
  }
  return duskwell::RunGame(*options);
}

// Commits 1, 2, 3, ... to a save store, one file write each, and acknowledges each committed value
// on stdout once SetInt has returned true. Starts after the value the store already holds.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/command_line.h"
#include "engine/platform/save_store.h"

int main(int argc, char** argv) {
  std::string dir, password;
  CLI::App app{"Commits 1, 2, 3, ... to a save store and acknowledges each on stdout.", "savekill_writer"};
  dw::ConfigureCommandLine(app);
  app.add_option("dir", dir, "Save folder")->required();
  app.add_option("password", password, "Save password")->required();
  if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) return *exit;
  dw::SetLogSink([](dw::LogLevel, std::string_view) {});
  dw::SaveStore store({dir, "save.dat", password});
  int value = store.GetInt("counter").value_or(0);
  // A save-sized payload, so that a write takes as long as a real one.
  if (!store.Has("padding")) store.SetString("padding", std::string(3000, 'p'));
  for (;;) {
    ++value;
    if (!store.SetInt("counter", value)) return 3;
    const std::string line = std::to_string(value) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 4;
  }
}

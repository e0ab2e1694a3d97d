// Commits 1, 2, 3, ... to a save store, one file write each, and acknowledges each committed value
// on stdout once SetInt has returned true. Starts after the value the store already holds.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/save_store.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: savekill_writer DIR PASSWORD\n");
    return 2;
  }
  dw::SetLogSink([](dw::LogLevel, std::string_view) {});
  dw::SaveStore store({argv[1], "save.dat", argv[2]});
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

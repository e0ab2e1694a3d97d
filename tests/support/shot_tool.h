#pragma once
// What the window screenshot tools share: their command line and the end of one picture's run.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"

namespace duskwell::test {

struct ShotArgs {
  std::filesystem::path out;
  std::vector<std::string> names;
  bool headless = false;
};

// `<tool> <out folder> [names...] [--headless]`; prints `usage` and gives none without a folder.
// The folder is made; no names means `defaults`.
inline std::optional<ShotArgs> ParseShotArgs(int argc, char** argv, const char* usage,
                                             std::vector<std::string> defaults) {
  if (argc < 2) {
    std::fprintf(stderr, "%s\n", usage);
    return std::nullopt;
  }
  ShotArgs args;
  args.out = argv[1];
  std::filesystem::create_directories(args.out);
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--headless") args.headless = true;
    else args.names.push_back(a);
  }
  if (args.names.empty()) args.names = std::move(defaults);
  return args;
}

// After the loop: writes the picture (only when `ok`), shuts audio down, says where it went and
// removes the run's save folder. 0 when the picture was written.
inline int FinishShot(const char* tool, const std::string& what, dw::FrameLoop& loop, dw::PlatformHooks& hooks,
                      const std::string& screenshot, const std::filesystem::path& save, bool ok = true) {
  const bool written = ok && hooks.WriteScreenshot(loop.ActiveScene());
  dw::AudioDevice::Shutdown();
  std::printf("%s: %s -> %s%s\n", tool, what.c_str(), screenshot.c_str(), written ? "" : " (failed)");
  std::filesystem::remove_all(save);
  return written ? 0 : 1;
}

}  // namespace duskwell::test

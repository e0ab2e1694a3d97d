#pragma once
// What the window screenshot tools share: their command line and the end of one picture's run.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/command_line.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"

namespace duskwell::test {

struct ShotArgs {
  std::filesystem::path out;
  std::vector<std::string> names;
  bool headless = false;
};

// `<tool> <out folder> [names...] [--headless]`. The folder is made; no names means `defaults`.
// Nullopt after --help or a bad command line, with `exitCode` to leave with.
inline std::optional<ShotArgs> ParseShotArgs(int argc, char** argv, const char* tool, const char* pictures,
                                             std::vector<std::string> defaults, int& exitCode) {
  ShotArgs args;
  std::string out;
  CLI::App app{"Takes screenshots of the game in a window (or offscreen) for looking them over.", tool};
  dw::ConfigureCommandLine(app);
  app.add_option("out", out, "Folder for the pictures")->required();
  app.add_option("names", args.names, pictures);
  app.add_flag("--headless", args.headless, "Offscreen, without a window");
  if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) {
    exitCode = *exit;
    return std::nullopt;
  }
  args.out = out;
  std::filesystem::create_directories(args.out);
  if (args.names.empty()) args.names = std::move(defaults);
  return args;
}

// One picture's window (or offscreen surface) and frame loop, with the picture's file name.
// `hooks` is null when no window could be made.
struct ShotRun {
  std::string screenshot;
  std::unique_ptr<dw::PlatformHooks> hooks;
  std::unique_ptr<dw::FrameLoop> loop;
};

inline ShotRun OpenShot(const std::filesystem::path& picture, const std::string& startScene, double maxSeconds,
                        dw::PlatformOptions platform = {}) {
  ShotRun run;
  platform.vsync = false;
  platform.screenshot = run.screenshot = picture.string();
  run.hooks = dw::PlatformHooks::Create(platform);
  if (!run.hooks) return run;
  dw::LoopOptions loop;
  loop.startScene = startScene;
  loop.maxSeconds = maxSeconds;
  dw::AudioDevice::Init(true);
  run.loop = std::make_unique<dw::FrameLoop>(loop);
  run.loop->SetHooks(run.hooks.get());
  return run;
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

/*
 * Settles the display options from the command line and the settings file, and ties later changes
 * of bindings or fullscreen to a save of that file. The command line's values are written first,
 * so the early exits without a file still leave the platform options filled. A null result means
 * there is no file, and SaveOnFullscreenChange accepts it.
 */
#include "app/game/settings_file.h"

#include "engine/input/actions.h"

namespace duskwell {

std::shared_ptr<dw::UserSettings> OpenSettingsFile(const LaunchOptions& options, dw::PlatformOptions& platform) {
  platform.width = options.width;
  platform.height = options.height;
  platform.fullscreen = options.fullscreen;
  platform.vsync = options.vsync;
  platform.frameRateCap = options.frameRateCap;
  if (options.headless && options.settingsFile.empty()) return nullptr;
  // A replay plays the recorded bindings and size, and leaves the player's file alone.
  if (!options.replay.empty()) return nullptr;
  auto settings = std::make_shared<dw::UserSettings>(options.settingsFile.empty() ? dw::UserSettings::DefaultPath() : options.settingsFile);
  settings->Load();  // damage is logged field by field; the defaults stand in
  const dw::DisplaySettings& file = settings->display;
  const LaunchOptions::Given& given = options.given;
  // Decided field by field: with only --width 800 given and a file saying 1920 by 1080, the window
  // is 800 by 1080.
  if (!given.width) platform.width = file.width;
  if (!given.height) platform.height = file.height;
  if (!given.fullscreen) platform.fullscreen = file.fullscreen;
  if (!given.vsync) platform.vsync = file.vsync;
  if (!given.frameRateCap) platform.frameRateCap = file.frameRateCap;
  // The hook is global, so it holds a weak pointer: it does not keep the settings alive, and does
  // nothing once they are gone.
  std::weak_ptr<dw::UserSettings> weak = settings;
  dw::Actions::SetChangedHook([weak] {
    if (auto s = weak.lock()) s->Save();
  });
  return settings;
}

void SaveOnFullscreenChange(const std::shared_ptr<dw::UserSettings>& settings, dw::PlatformHooks& hooks) {
  if (!settings) return;
  // Unlike the bindings hook, this one shares ownership, so the settings live at least as long as
  // the callback.
  hooks.onFullscreenChanged = [settings](bool on) {
    settings->display.fullscreen = on;
    settings->Save();
  };
}

}  // namespace duskwell

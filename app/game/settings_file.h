#pragma once
// The player's settings file in a run: its display settings under the command line's, and a
// save whenever the player changes a binding or switches fullscreen.
#include <memory>

#include "app/game/launch_options.h"
#include "engine/runtime/platform_hooks.h"
#include "engine/runtime/user_settings.h"

namespace duskwell {

// The file named by --settings, else the default one in a window; none for a headless run
// without --settings (tests and the bot play the default controls), none for a replay (it plays
// the recorded bindings and never writes the file). Actions must be defined.
// Fills the display fields of `platform`: the command line first, then the file.
std::shared_ptr<dw::UserSettings> OpenSettingsFile(const LaunchOptions& options, dw::PlatformOptions& platform);

// Saves `settings` when the player switches fullscreen in `hooks`.
void SaveOnFullscreenChange(const std::shared_ptr<dw::UserSettings>& settings, dw::PlatformHooks& hooks);

}  // namespace duskwell

#include "app/game/game_app.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "game/core/Personal.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/dump_strings.h"
#include "engine/platform/system_language.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/register_game.h"

#ifndef DW_CONTENT_DIR
#define DW_CONTENT_DIR "content"
#endif

namespace duskwell {

void RegisterEverything() {
  static bool done = false;
  if (done) return;
  done = true;
  dw::RegisterResourceLoaders();
  RegisterGameComponents();
}

int RunGame(const LaunchOptions& options) {
  dw::SetLogVerbose(options.verbose);
  dw::Trace::Enable(options.trace);
  dw::Random::Seed(options.seed);
  dw::Resources::SetContentRoot(options.contentDir.empty() ? DW_CONTENT_DIR : options.contentDir);
  RegisterEverything();
  Personal::LoadSettings();
  if (!options.lang.empty()) dw::SetSystemLanguageOverride(options.lang);
  if (options.dumpStrings) {
    for (const std::string& line : DumpStringLines(options.dumpStringsLang)) std::printf("%s\n", line.c_str());
    return 0;
  }
  if (!options.saveDir.empty()) SPlayerPrefs::SetSaveDir(options.saveDir);
  // The desktop launcher plays with mouse and keyboard unless told otherwise.
  StaticS::_Device = options.device.value_or("desktop");

  dw::LoopOptions loop;
  loop.startScene = options.scene;
  loop.maxFrames = options.frames;
  loop.maxSeconds = options.seconds;
  dw::FrameLoop frameLoop(loop);
  return frameLoop.Run();
}

}  // namespace duskwell

#include "app/game/game_app.h"

#include "app/autoplay/autoplay.h"
#include "app/game/run_session.h"
#include "app/game/settings_file.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/animation/register.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/register.h"
#include "engine/input/scripted_input.h"
#include "engine/navigation/register.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/render/texture.h"
#include "engine/resources/register.h"
#include "engine/ui/register.h"
#include "engine/ui/text/font.h"
#include "engine/ui/ui_system.h"
#include "engine/resources/async_load.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/frame_times.h"
#include "engine/runtime/platform_hooks.h"
#include "engine/input/input.h"
#include "game/core/Personal.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/core/localisation/dump_strings.h"
#include "engine/platform/system_language.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/register_game.h"
#include "engine/ads/ad_network.h"
#include "engine/ads/house_ad.h"
#include "game/ui/frontend/MainController.h"

#ifndef DW_CONTENT_DIR
#define DW_CONTENT_DIR "content"
#endif

namespace duskwell {

void RegisterEverything() {
  static bool done = false;
  if (done) return;
  done = true;
  dw::RegisterResourceLoaders();
  dw::RegisterPhysicsComponents();
  dw::RegisterNavigationComponents();
  dw::RegisterAnimationComponents();
  dw::RegisterAudioComponents();
  dw::RegisterRenderComponents();
  dw::RegisterUiComponents();
  dw::ads::RegisterHouseAds();
  RegisterGameComponents();
}

// The local ad network serves as the command line says; headless runs have nobody to press an
// ad's close button, so full-screen ads close themselves a moment after their countdown.
void ConfigureAdNetwork(const LaunchOptions& options) {
  dw::ads::Behaviour& ads = dw::ads::AdNetwork::Settings();
  ads.enabled = !options.noAds;
  dw::ads::ParseServing(options.ads, ads.serving);
  if (options.headless) ads.autoCloseAfter = 0.5f;
  dw::ads::AdNetwork::SetScreen(options.width, options.height);
}

int RunGame(const LaunchOptions& given) {
  LaunchOptions options = given;
  dw::Trace::Enable(options.trace);
  RunSession session;
  if (!session.Prepare(options)) return 2;
  dw::SetLogVerbose(options.verbose);
  dw::Random::Seed(options.seed);
  dw::Resources::SetContentRoot(options.contentDir.empty() ? DW_CONTENT_DIR : options.contentDir);
  RegisterEverything();
  dw::Texture::SetMaxSize(options.maxImageSide, options.maxImageSide);
  Personal::LoadSettings();
  if (!options.lang.empty()) dw::SetSystemLanguageOverride(options.lang);
  if (options.dumpStrings) {
    for (const std::string& line : DumpStringLines(options.dumpStringsLang)) std::printf("%s\n", line.c_str());
    return 0;
  }
  if (!options.saveDir.empty()) SPlayerPrefs::SetSaveDir(options.saveDir);
  if (!session.SeedSave()) return 2;
  SPlayerPrefs::Store().PrepareWrites();
  // The desktop launcher plays with mouse and keyboard unless told otherwise.
  StaticS::_Device = options.device.value_or("desktop");

  dw::LoopOptions loop;
  loop.startScene = options.scene;
  loop.maxFrames = options.frames;
  loop.maxSeconds = options.seconds;
  dw::PlatformOptions platform;
  platform.headless = options.headless;
  // Runs that must trace the same every time get background loads in step with the frames.
  dw::AsyncLoader::SetLockstep(options.headless || !options.record.empty() || !options.replay.empty());
  const std::shared_ptr<dw::UserSettings> settings = OpenSettingsFile(options, platform);
  if (!session.UseRecordedBindings()) return 2;
  // What the run uses, as a recording states it: the settings file may have set the size.
  options.width = platform.width;
  options.height = platform.height;
  if (options.gles) platform.api = dw::GlApi::Es;
  dw::UiSystem::SetSafeArea({options.safeArea[0], options.safeArea[1], options.safeArea[2], options.safeArea[3]});
  platform.safeAreaFromPlatform = !options.safeAreaGiven;
  // A desktop monitor's density would shrink the touch controls of a windowed try-out to a
  // phone's millimetres; only a fullscreen phone (or --dpi) sizes them physically.
  dw::UiSystem::SetScreenDpi(static_cast<float>(options.dpi));
  platform.dpiFromPlatform = options.dpi == 0 && platform.fullscreen && StaticS::_Device == "mobile";
  platform.screenshot = options.screenshot;
  platform.instancing = options.instancing;
  auto hooks = dw::PlatformHooks::Create(platform);
  if (!hooks) return 1;
  SaveOnFullscreenChange(settings, *hooks);
  // Touch play on a desktop: the mouse acts as one finger.
  PlatformFacts facts{.mouseAsTouch = StaticS::_Device == "mobile" && !options.headless};
  session.ReplayFacts(facts);
  dw::Input::SetMouseAsTouch(facts.mouseAsTouch);
  ConfigureAdNetwork(options);
  if (!dw::AudioDevice::Init(options.headless) && !options.headless) facts.soundMissing = true;
  MainController::_soundMissingNotice = facts.soundMissing;
  if (!session.Start(options, facts)) {
    dw::AudioDevice::Shutdown();
    return 2;
  }

  dw::FrameLoop frameLoop(loop);
  frameLoop.SetHooks(session.Hooks(*hooks, frameLoop));
  // Text shaping picks the CJK face (and the like) for the language of the tables being shown.
  auto fontStep = [](dw::FrameLoop&) {
    static std::string shown;
    if (shown != TranslateTex::_Language) {
      shown = TranslateTex::_Language;
      dw::Font::SetLanguage(shown);
    }
  };
  std::shared_ptr<AutoplayBot> bot;
  if (options.autoplay)
    bot = InstallAutoplay(frameLoop, {.mode = options.autoplayMode, .pet = options.autoplayPet, .die = options.autoplayDie}, fontStep);
  else
    frameLoop.SetBeforeFrame(fontStep);
  dw::FrameTimes frameTimes;
  if (!options.frameTimes.empty()) frameLoop.SetFrameTimes(&frameTimes);
  int code = frameLoop.Run();
  if (bot && !AutoplayFinished(*bot) && code == 0) code = 1;  // the bot gave up or the run was cut short
  if (!options.frameTimes.empty()) {
    std::string error;
    if (frameTimes.Write(options.frameTimes, &error)) {
      std::printf("frame times: %s\n", frameTimes.SummaryLine().c_str());
    } else {
      std::fprintf(stderr, "duskwell: --frame-times %s\n", error.c_str());
      if (code == 0) code = 1;
    }
  }
  code = session.Finish(code);
  dw::AudioDevice::Shutdown();
  if (!hooks->WriteScreenshot(frameLoop.ActiveScene())) return code == 0 ? 1 : code;
  return code;
}

}  // namespace duskwell

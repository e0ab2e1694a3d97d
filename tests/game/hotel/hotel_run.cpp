/*
 * Plays the game headless from a start scene with the autoplay bot at the controls, and hands back
 * the bot's report together with the trace lines of the run. RunHotel resets process-wide state
 * through ResetForRun, which registers components before it touches anything else, then gathers
 * trace lines while the frame loop runs. Trace output, audio and the resource cache outlive the
 * loop, so they are put back by hand afterwards. Count and ScenesLoaded search the gathered lines
 * by plain substring.
 */
#include "hotel_run.h"

#include "app/game/game_app.h"
#include "engine/audio/audio_device.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/object/scene_manager.h"
#include "engine/reflect/registry.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "game/ads/ADSOsko.h"
#include "game/ads/register.h"
#include "game/core/Personal.h"
#include "game/core/StaticS.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/flow/LoadGame.h"
#include "game/flow/hotel/register.h"
#include "game/flow/register.h"
#include "game/player/CanvasControll.h"
#include "game/ui/frontend/register.h"
#include "game/ui/messages/register.h"
#include "game/ui/windows/register.h"

namespace duskwell::test {

int HotelRun::Count(const std::string& needle) const {
  int n = 0;
  // A line adds one however often it holds the needle, and an empty needle matches every line.
  for (const std::string& line : trace) n += line.find(needle) != std::string::npos;
  return n;
}

std::vector<std::string> HotelRun::ScenesLoaded() const {
  std::vector<std::string> out;
  for (const std::string& line : trace) {
    const size_t at = line.find("autoplay scene ");
    // 15 is the length of "autoplay scene ", so a line ending in "autoplay scene Lobby" yields
    // "Lobby"; repeats stay, in trace order.
    if (at != std::string::npos) out.push_back(line.substr(at + 15));
  }
  return out;
}

void RegisterForHotel() {
  RegisterEverything();
  // Until the game's registration names these, add them here (never twice).
  auto& registry = dw::ComponentRegistry::Get();
  // One name stands for its whole group: when it is found, the group's register call is skipped.
  if (!registry.Find("LoadGame")) RegisterFlowComponents();
  if (!registry.Find("ADSOsko")) RegisterAdComponents();
  if (!registry.Find("CanvasSetup")) RegisterWindowComponents();
  if (!registry.Find("Message")) RegisterMessageComponents();
  if (!registry.Find("MainController")) RegisterFrontendComponents();
  if (!registry.Find("SelectMurderController")) RegisterHotelComponents();
  dw::Resources::SetContentRoot(DW_CONTENT_DIR);
}

void ResetForRun(const std::string& saveDir, std::uint64_t seed) {
  RegisterForHotel();

  StaticS::ResetStatics();
  LoadGame::ResetStatics();
  ADSOsko::ResetStatics();
  CanvasControll::_showCursorAlways = false;
  dw::Time::Reset();
  dw::Input::Reset();
  dw::SceneManager::ClearRequest();
  dw::Random::Seed(seed);
  dw::Resources::SetContentRoot(DW_CONTENT_DIR);
  SPlayerPrefs::SetSaveDir(saveDir);
  StaticS::_Device = "desktop";
}

HotelRun RunHotel(const std::string& startScene, const AutoplayOptions& options, const std::string& saveDir,
                  double maxSeconds, std::uint64_t seed) {
  ResetForRun(saveDir, seed);
  HotelRun run;
  dw::Trace::Enable(true);
  // The sink writes into the local `run`, so it must be taken off before this function returns.
  dw::Trace::SetOutput([&run](std::string_view line) { run.trace.emplace_back(line); });
  {
    dw::PlatformOptions platform;
    platform.headless = true;
    auto hooks = dw::PlatformHooks::Create(platform);
    dw::LoopOptions loop;
    loop.startScene = startScene;
    loop.maxSeconds = maxSeconds;
    dw::AudioDevice::Init(true);
    dw::FrameLoop frameLoop(loop);
    // The loop gets a raw pointer, so `hooks` is declared before it and destroyed after it.
    frameLoop.SetHooks(hooks.get());
    auto bot = InstallAutoplay(frameLoop, options);
    run.exitCode = frameLoop.Run();
    run.finished = AutoplayFinished(*bot);
    run.report = AutoplayReport(*bot);
  }
  dw::AudioDevice::Shutdown();
  dw::Trace::SetOutput(nullptr);
  dw::Trace::Enable(false);
  dw::Resources::ClearCache();
  return run;
}

}  // namespace duskwell::test

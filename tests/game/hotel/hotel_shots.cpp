// Pictures of the hotel mode in a window (run it under xvfb-run on a machine without a display):
//   hotel_shots <out folder> [lobby] [night] [win] [--headless]
// lobby: the selection list; night: a corridor at night with the murderer in view (the bot
// walks to it); win: the win screen once its panel shows (the bot plays the night through).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/ui_targets.h"
#include "engine/audio/audio_device.h"
#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "support/shot_tool.h"
#include "game/characters/BlueMonster.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"
#include "hotel_run.h"

namespace {

using duskwell::StaticS;

// True once the murderer stands in front of the player's view, near, before it strikes.
bool MurdererInView(dw::Scene& scene) {
  auto* player = StaticS::_FPSController.Get();
  auto* murderer = scene.FindObjectOfType<duskwell::BlueMonster>();
  if (!player || !murderer || murderer->_State == 3) return false;
  const dw::Vec3 me = player->GetTransform().Position();
  const dw::Vec3 to = murderer->GetTransform().Position() - me;
  const float d = glm::length(to);
  return d > 3.5f && d < 9 && glm::dot(player->GetTransform().Forward(), to / d) > 0.9f;
}

int Shoot(const std::string& what, const std::filesystem::path& out, bool headless) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / ("dw-shots-" + what);
  std::filesystem::remove_all(save);
  duskwell::test::ResetForRun(save.string());
  dw::PlatformOptions platform;
  platform.headless = headless;
  duskwell::test::ShotRun shot =
      duskwell::test::OpenShot(out / ("hotel_" + what + ".png"), "Lobby", what == "lobby" ? 2.5 : 300, platform);
  if (!shot.hooks) return 1;
  dw::FrameLoop& frameLoop = *shot.loop;
  std::shared_ptr<duskwell::AutoplayBot> bot;
  auto stop = [&](dw::FrameLoop& l) {
    dw::Scene* scene = l.ActiveScene();
    if (!scene) return;
    if (what == "night" && scene->Name() == "Game" && MurdererInView(*scene)) l.RequestQuit();
    // The result panel is up once its button is laid out; stop before the bot presses it.
    if (what == "win" && scene->Name() == "Win")
      if (dw::SceneObject* ok = duskwell::autoplay::FindButton(*scene, "_ClickOk"))
        if (duskwell::autoplay::ScreenCentre(*ok)) l.RequestQuit();
  };
  if (what == "lobby")
    frameLoop.SetBeforeFrame(stop);
  else
    bot = duskwell::InstallAutoplay(frameLoop, {.mode = 1, .die = what == "night"}, stop);
  frameLoop.Run();
  return duskwell::test::FinishShot("hotel_shots", what, frameLoop, *shot.hooks, shot.screenshot, save);
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto args = duskwell::test::ParseShotArgs(argc, argv, "hotel_shots", "Pictures to take: lobby, night, win (default all)", {"lobby", "night", "win"}, exitCode);
  if (!args) return exitCode;
  const std::filesystem::path& out = args->out;
  const bool headless = args->headless;
  const std::vector<std::string>& shots = args->names;
  int failures = 0;
  for (const std::string& s : shots) failures += Shoot(s, out, headless);
  return failures == 0 ? 0 : 1;
}

// Pictures of shooting in the lobby's shooting corner, in a window (xvfb-run on a machine without
// a display). The bot practises with a pistol from a seeded inventory:
//   combat_shots <out folder> [panel] [damage] [auto] [--headless]
// panel: the pistol in hand with the panel; damage: a damage number over a hit target;
// auto: the automatic-fire window opened from the panel; table: the guns and boxes on display.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "engine/audio/audio_device.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "support/shot_tool.h"
#include "game/combat/CanvasAutoShoot.h"
#include "game/combat/CanvasShoot.h"
#include "game/combat/FloatingTexts.h"
#include "game/core/StaticS.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/player/FPSController.h"
#include "../hotel/hotel_run.h"

namespace {

int Shoot(const std::string& what, const std::filesystem::path& out, bool headless) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / ("dw-combat-shots-" + what);
  std::filesystem::remove_all(save);
  std::filesystem::create_directories(save);
  duskwell::test::ResetForRun(save.string());
  duskwell::SPlayerPrefs::SetString("_BackPack", "glock_17:1;ammo_pistols:24;");
  dw::PlatformOptions platform;
  platform.headless = headless;
  duskwell::test::ShotRun shot = duskwell::test::OpenShot(out / ("combat_" + what + ".png"), "Lobby", 40, platform);
  if (!shot.hooks) return 1;
  dw::FrameLoop& frameLoop = *shot.loop;
  float panelSince = -1, labelSince = -1;
  auto stop = [&](dw::FrameLoop& l) {
    dw::Scene* scene = l.ActiveScene();
    if (!scene || scene->Name() != "Lobby") return;
    duskwell::CanvasShoot* panel = scene->FindObjectOfType<duskwell::CanvasShoot>();
    if (panel && panelSince < 0) panelSince = dw::Time::time;
    // Aimed and fired once; the lobby's murderer list is put away so the hand shows.
    if (what == "panel" && panelSince > 0 && dw::Time::time - panelSince > 1.6f) {
      if (dw::SceneObject* list = scene->Find("SelectMurder")) list->SetActive(false);
      l.RequestQuit();
    }
    if (what == "damage" && scene->FindObjectOfType<duskwell::text3Ddamage>()) {
      if (labelSince < 0) labelSince = dw::Time::time;
      if (dw::Time::time - labelSince > 0.2f) l.RequestQuit();
    }
    // The display table, seen from the firing line (no bot: the view is placed).
    if (what == "table" && dw::Time::time > 1.0f) {
      if (dw::SceneObject* list = scene->Find("SelectMurder")) list->SetActive(false);
      if (duskwell::FPSController* p = duskwell::StaticS::_FPSController.Get()) {
        p->_SetPosition({11.0f, 0, 2.2f});
        p->bodyRotationX = 180;
        p->camRotationY = -18;
      }
      if (dw::Time::time > 1.5f) l.RequestQuit();
    }
    if (what == "auto" && panel && dw::Time::time - panelSince > 0.5f) {
      if (!duskwell::CanvasAutoShoot::instance) panel->_OpenAutoShoot();
      else if (dw::Time::time - panelSince > 2.6f) l.RequestQuit();  // its buttons show after 1.5 s
    }
  };
  std::shared_ptr<duskwell::AutoplayBot> bot;
  if (what == "table") frameLoop.SetBeforeFrame(stop);
  else bot = duskwell::InstallAutoplay(frameLoop, {.mode = 1}, stop);
  frameLoop.Run();
  return duskwell::test::FinishShot("combat_shots", what, frameLoop, *shot.hooks, shot.screenshot, save);
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto args = duskwell::test::ParseShotArgs(argc, argv, "combat_shots", "Pictures to take: panel, damage, auto, table (default panel damage auto)", {"panel", "damage", "auto"}, exitCode);
  if (!args) return exitCode;
  const std::filesystem::path& out = args->out;
  const bool headless = args->headless;
  const std::vector<std::string>& shots = args->names;
  int failures = 0;
  for (const std::string& s : shots) failures += Shoot(s, out, headless);
  return failures == 0 ? 0 : 1;
}

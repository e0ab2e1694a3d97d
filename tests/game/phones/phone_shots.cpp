// Pictures of touch play at a phone or tablet's screen (run it under xvfb-run with a screen at
// least as large):
//   phone_shots <out folder> WxH[@DPI] [L,T,R,B] [lobby] [lobbyfolded] [night] [backpack]
// lobby: the murderer list as the lobby opens; lobbyfolded: the list folded into its tab; night: a corridor two seconds into the night with
// a pistol in hand (joysticks, fire panel, HUD, belt); backpack: the backpack window over it.
// L,T,R,B is the safe-area inset in pixels; DPI the screen's density (touch controls keep a
// phone's size on a tablet only where it is known).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/object/scene.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "engine/ui/ui_system.h"
#include "game/core/StaticS.h"
#include "game/flow/hotel/HotelZones.h"
#include "game/flow/hotel/SelectMurder.h"
#include "game/items/BackPack.h"
#include "game/items/Inventory.h"
#include "game/items/ItemViews.h"
#include "game/items/Objects.h"
#include "game/items/Poyas.h"
#include "hotel_run.h"
#include "support/shot_tool.h"

namespace {

using duskwell::StaticS;

struct Screen {
  int w = 0, h = 0;
  float dpi = 0;
  dw::SafeAreaInsets inset;
};

// Opens the backpack, selects the pistol's row and uses it: the pistol is then in hand.
void TakePistol() {
  if (auto* belt = duskwell::Poyas::instance.Get()) belt->_ShowBackPack();
  auto* window = duskwell::BackPack::instance.Get();
  if (!window) return;
  for (auto* row : window->GetScene().FindObjectsOfType<duskwell::ItemBackPack>())
    if (row->_Object.Get() && row->_Object.Get()->Object().Name().find("glock_17") != std::string::npos) row->_Click();
  window->_SelectUse();
}

int Shoot(const std::string& what, const Screen& screen, const std::filesystem::path& out) {
  const std::string tag = std::to_string(screen.w) + "x" + std::to_string(screen.h) +
                          (screen.inset == dw::SafeAreaInsets{} ? "" : "_inset");
  const std::filesystem::path save = std::filesystem::temp_directory_path() / ("dw-phone-shots-" + what);
  std::filesystem::remove_all(save);
  duskwell::test::ResetForRun(save.string());
  StaticS::_Device = "mobile";
  dw::UiSystem::SetSafeArea(screen.inset);
  dw::UiSystem::SetScreenDpi(screen.dpi);
  dw::PlatformOptions platform;
  platform.headless = false;
  platform.width = screen.w;
  platform.height = screen.h;
  const bool lobby = what == "lobby" || what == "lobbyfolded";
  duskwell::test::ShotRun shot =
      duskwell::test::OpenShot(out / ("phone_" + what + "_" + tag + ".png"), lobby ? "Lobby" : "Game", 60, platform);
  if (!shot.hooks) return 1;
  dw::FrameLoop& frameLoop = *shot.loop;
  int frames = 0;
  frameLoop.SetBeforeFrame([&](dw::FrameLoop& l) {
    dw::Scene* scene = l.ActiveScene();
    if (!scene) return;
    ++frames;
    if (lobby) {
      if (what == "lobbyfolded" && frames == 100)
        if (auto* list = scene->FindObjectOfType<duskwell::SelectMurderController>()) list->_Fold();
      if (frames == 150) l.RequestQuit();
      return;
    }
    if (frames == 30) {
      duskwell::AddToInventory("glock_17", 1);
      duskwell::AddToInventory("ammo_pistols", 2);
      duskwell::AddToInventory("apple", 3);
      duskwell::AddToInventory("cupCola01", 2);
      if (auto* start = scene->FindObjectOfType<duskwell::DuskwellStartGame>()) start->StartNight();
    }
    if (frames == 60) TakePistol();
    if (what == "backpack" && frames == 150)
      if (auto* belt = duskwell::Poyas::instance.Get()) belt->_ShowBackPack();
    if (frames == 200) l.RequestQuit();
  });
  frameLoop.Run();
  const int rc =
      duskwell::test::FinishShot("phone_shots", what + " " + tag, frameLoop, *shot.hooks, shot.screenshot, save);
  dw::UiSystem::SetSafeArea({});
  dw::UiSystem::SetScreenDpi(0);
  return rc;
}

bool ParseSize(const std::string& s, Screen& screen) {
  const int n = std::sscanf(s.c_str(), "%dx%d@%f", &screen.w, &screen.h, &screen.dpi);
  return n >= 2 && screen.w > 0 && screen.h > 0;
}

bool ParseInset(const std::string& s, Screen& screen) {
  dw::SafeAreaInsets& i = screen.inset;
  return std::sscanf(s.c_str(), "%d,%d,%d,%d", &i.left, &i.top, &i.right, &i.bottom) == 4;
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "usage: phone_shots <out folder> WxH[@DPI] [L,T,R,B] [lobby] [lobbyfolded] [night] [backpack]";
  int exitCode = 0;
  auto args = duskwell::test::ParseShotArgs(argc, argv, "phone_shots",
                                            "The screen WxH[@DPI] (required), its insets L,T,R,B, and pictures to take: "
                                            "lobby, lobbyfolded, night, backpack (default lobby, night, backpack)",
                                            {}, exitCode);
  if (!args) return exitCode;
  Screen screen;
  std::vector<std::string> shots;
  for (const std::string& a : args->names) {
    if (a.find('x') != std::string::npos && ParseSize(a, screen)) continue;
    if (a.find(',') != std::string::npos && ParseInset(a, screen)) continue;
    shots.push_back(a);
  }
  if (screen.w == 0) {
    std::fprintf(stderr, "%s\n", usage);
    return 2;
  }
  if (shots.empty()) shots = {"lobby", "night", "backpack"};
  int failures = 0;
  for (const std::string& s : shots) failures += Shoot(s, screen, args->out);
  return failures == 0 ? 0 : 1;
}

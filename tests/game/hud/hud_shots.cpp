// Pictures of the HUD and the reward flow in a window (run it under xvfb-run -a):
//   hud_shots <out folder> [night] [coins] [hint] [housead] [gift] [need] [--trace]
// The bot plays the level; each picture is taken on the first frame its moment is on screen.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "engine/ads/ad_formats.h"
#include "engine/ads/house_ad.h"
#include "engine/audio/audio_device.h"
#include "engine/core/command_line.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "support/shot_tool.h"
#include "game/ads/CanvasReward.h"
#include "game/ui/messages/GiftWindows.h"
#include "game/ads/NeedWindows.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/flow/hotel/HotelZones.h"
#include "game/ui/hud/HudCounters.h"
#include "game/ui/hud/Podskazka.h"
#include "hotel_run.h"

namespace {

using namespace duskwell;

bool Night(dw::Scene& scene) {
  for (auto* start : scene.FindObjectsOfType<DuskwellStartGame>(true))
    if (start->_State != 0) return true;
  return false;
}

bool trace = false;  // --trace: the run's trace on stdout

int Shoot(const std::string& what, const std::filesystem::path& out) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / ("dw-hudshots-" + what);
  std::filesystem::remove_all(save);
  test::ResetForRun(save.string());
  dw::Trace::Enable(trace);
  duskwell::test::ShotRun shot = duskwell::test::OpenShot(out / ("hud_" + what + ".png"), "Lobby", 200);
  if (!shot.hooks) return 1;
  dw::FrameLoop& frameLoop = *shot.loop;
  float since = -1;  // game time at which the moment was first seen
  auto hold = [&](bool seen, float seconds, dw::FrameLoop& l) {
    if (!seen) return;
    if (since < 0) since = dw::Time::time;
    if (dw::Time::time - since >= seconds) l.RequestQuit();
  };
  auto step = [&](dw::FrameLoop& l) {
    dw::Scene* scene = l.ActiveScene();
    if (!scene || scene->Name() != "Game") return;
    Podskazka* hint = scene->FindObjectOfType<Podskazka>();
    if (what == "night") hold(Night(*scene) && StaticS::_Money > 0, 1.0f, l);
    if (what == "coins") {
      Money* money = scene->FindObjectOfType<Money>();
      hold(money && money->Flying(), 0.1f, l);
    }
    if (what == "need" && Night(*scene) && StaticS::_Water > 30) {
      StaticS::_Water = 30;
      dw::Instantiate(PrefabS::Load("UI/CanvasWaterWant"), *scene);
    }
    if (what == "need") {
      NeedWindow* window = CanvasWaterWant::instance.Get();
      hold(window && window->ButtonsShown(), 0, l);
    }
    // The hint is made available at once so the bot asks for it during the night.
    if (what != "night" && what != "coins" && what != "need" && hint && Night(*scene) && hint->TimeLeft() > 1)
      hint->SetTimeLeft(0.01f);
    if (what == "hint") hold(CanvasReward::instance.Get() != nullptr, 0.2f, l);
    if (what == "housead") hold(dw::ads::AdsOnScreen() > 0 && scene->FindObjectOfType<dw::ads::HouseAdScreen>(), 2.2f, l);
    if (what == "gift") hold(scene->FindObjectOfType<CanvasMessageReward>() != nullptr, 0.3f, l);
  };
  auto bot = InstallAutoplay(frameLoop, {.mode = 1}, step);
  frameLoop.Run();
  return duskwell::test::FinishShot("hud_shots", what, frameLoop, *shot.hooks, shot.screenshot, save);
}

}  // namespace

int main(int argc, char** argv) {
  std::string outName;
  std::vector<std::string> shots{"night", "coins", "hint", "housead", "gift", "need"};
  CLI::App app{"Takes window pictures of the HUD and the reward flow.", "hud_shots"};
  dw::ConfigureCommandLine(app);
  app.add_option("out", outName, "Folder for the pictures")->required();
  app.add_option("names", shots, "Pictures to take: night, coins, hint, housead, gift, need")->capture_default_str();
  app.add_flag("--trace", trace, "Print the run's trace lines");
  if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) return *exit;
  const std::filesystem::path out = outName;
  std::filesystem::create_directories(out);
  int failures = 0;
  for (const std::string& s : shots) failures += Shoot(s, out);
  return failures == 0 ? 0 : 1;
}

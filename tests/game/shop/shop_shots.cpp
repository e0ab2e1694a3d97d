// Pictures of the skin shop in a window (run it under xvfb-run -a):
//   shop_shots <out folder> [tiles] [selected] [bought] [--headless]
// The menu's Shop button opens the whole-body shop; each picture is taken once its moment shows.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "support/shot_tool.h"
#include "game/core/StaticS.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/shop/SkinsShop.h"
#include "game/ui/frontend/CanvasMainScene.h"
#include "game/ui/frontend/Policy.h"
#include "game/ui/messages/GiftWindows.h"
#include "game/shop/PanelSkinItem.h"
#include "hotel_run.h"

namespace {

using namespace duskwell;

bool headless = false;  // --headless: offscreen pictures instead of a window

// Plays the game once from an empty save for the picture called what. The callback below steers it
// frame by frame; the result is added up by main(), where anything but 0 counts as failure.
int Shoot(const std::string& what, const std::filesystem::path& out) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / ("dw-shopshots-" + what);
  // A save left by an earlier run could own skins or hold coins and so change the picture.
  std::filesystem::remove_all(save);
  test::ResetForRun(save.string());
  SPlayerPrefs::SetInt(Policy::kSaveKey, 0);
  dw::PlatformOptions platform;
  platform.headless = headless;
  duskwell::test::ShotRun shot = duskwell::test::OpenShot(out / ("shop_" + what + ".png"), "Main", 30, platform);
  if (!shot.hooks) return 1;
  dw::FrameLoop& frameLoop = *shot.loop;
  // Negative means that the moment has not come yet; afterwards it holds the game time at which
  // the shop was ready.
  float since = -1;
  bool acted = false;
  // The shop is opened in one frame and looked for again in later ones, so the early returns are
  // waits, not errors.
  frameLoop.SetBeforeFrame([&](dw::FrameLoop& l) {
    dw::Scene* scene = l.ActiveScene();
    if (!scene) return;
    if (CanvasMainScene* menu = scene->FindObjectOfType<CanvasMainScene>(); menu && !menu->ShopWindow()) {
      menu->_Shop();
      return;
    }
    SkinsShop* shop = scene->FindObjectOfType<SkinsShop>();
    if (!shop || shop->_SelectHero.empty()) return;
    for (const auto& tile : shop->_SkinItems)
      if (!tile->_ReadyRender) return;
    // acted keeps the click and the purchase to a single frame, since this code runs again in each
    // frame until the quit.
    if (!acted && what == "selected") shop->_SkinItems[10]->_Click();
    if (!acted && what == "bought") {
      // The coins must be there before _BuySkin(), and the click before it chooses what is bought.
      StaticS::_Money = 1200;
      shop->_SkinItems[5]->_Click();
      shop->_BuySkin();
    }
    acted = true;
    if (since < 0) since = dw::Time::time;
    if (dw::Time::time - since >= (what == "bought" ? 0.6f : 0.3f)) l.RequestQuit();
  });
  frameLoop.Run();
  return duskwell::test::FinishShot("shop_shots", what, frameLoop, *shot.hooks, shot.screenshot, save);
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto args = duskwell::test::ParseShotArgs(argc, argv, "shop_shots", "Pictures to take: tiles, selected, bought (default all)",
                                                  {"tiles", "selected", "bought"}, exitCode);
  if (!args) return exitCode;
  headless = args->headless;
  const std::filesystem::path& out = args->out;
  const std::vector<std::string>& shots = args->names;
  int failures = 0;
  for (const std::string& s : shots) failures += Shoot(s, out);
  return failures == 0 ? 0 : 1;
}

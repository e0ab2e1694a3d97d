// Pictures of the night's items and level objects in a window (run it under xvfb-run):
//   item_shots <out folder> [shop] [kinds] [doors] [lock] [bricks] [--headless]
// shop: the lobby's shop counter with its prices; doors: a night corridor with one door open and
// one shut; kinds: every food, drink, tool, key and pet box on the floor; lock: the gate before the back hall with its key in hand; bricks: a brick block
// half broken, hammer in hand.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "support/shot_tool.h"
#include "engine/resources/instantiate.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/flow/hotel/HotelZones.h"
#include "game/items/Inventory.h"
#include "game/items/Objects.h"
#include "game/items/world/Breakables.h"
#include "game/items/world/door.h"
#include "game/player/FPSController.h"
#include "hotel_run.h"

namespace {

using namespace duskwell;

struct Shot {
  std::string scene;
  int task = 0;
  dw::Vec3 at;
  float yaw = 0, pitch = 0;
  std::string hold;                       // kind taken into the hand
  std::function<void(dw::Scene&)> stage;  // once the night has come
};

void Place(const Shot& s, bool move) {
  FPSController* player = StaticS::_FPSController.Get();
  if (!player) return;
  if (move) player->_SetPosition(s.at);
  player->bodyRotationX = s.yaw;
  player->camRotationY = s.pitch;
  player->_ModelRotation = {0, s.yaw, 0};  // the body keeps its own heading while standing
}

void OpenDoor(dw::Scene& scene, const std::string& name, bool open) {
  if (dw::SceneObject* o = scene.Find(name))
    if (door* d = o->GetComponent<door>()) open ? d->_OpenDoor() : d->_CloseDoor();
}

int Take(const std::string& what, const Shot& s, const std::filesystem::path& out, bool headless) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / ("dw-item-shots-" + what);
  std::filesystem::remove_all(save);
  test::ResetForRun(save.string());
  dw::PlatformOptions platform;
  platform.headless = headless;
  duskwell::test::ShotRun shot = duskwell::test::OpenShot(out / ("items_" + what + ".png"), s.scene, 8, platform);
  if (!shot.hooks) return 1;
  dw::FrameLoop& frameLoop = *shot.loop;
  int step = 0;
  frameLoop.SetBeforeFrame([&](dw::FrameLoop& l) {
    dw::Scene* scene = l.ActiveScene();
    if (!scene || !StaticS::_FPSController || dw::Time::time < 1.5) return;
    if (step == 0) {
      StaticS::_TaskCurrentID = s.task;
      if (s.scene == "Game")
        for (DuskwellStartGame* start : scene->FindObjectsOfType<DuskwellStartGame>(true)) start->StartNight();
      step = 1;
      return;
    }
    if (step == 1 && dw::Time::time > 4.5) {
      if (s.stage) s.stage(*scene);
      if (!s.hold.empty()) {
        AddToInventory(s.hold, 1);
        if (dw::SceneObject* kind = dw::Instantiate(PrefabS::Load("Objects/" + s.hold), dw::Vec3(0, -500, 0), dw::Quat(1, 0, 0, 0))) {
          kind->GetComponent<Objects>()->_ActionInBackpack();
          dw::Destroy(kind);
        }
      }
      step = 2;
    }
    if (step >= 1) Place(s, step == 1);
    if (step == 2 && dw::Time::time > 5.0) l.RequestQuit();
  });
  frameLoop.Run();
  return duskwell::test::FinishShot("item_shots", what, frameLoop, *shot.hooks, shot.screenshot, save);
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto args = duskwell::test::ParseShotArgs(argc, argv, "item_shots", "Pictures to take: shop, kinds, doors, lock, bricks (default all)", {"shop", "kinds", "doors", "lock", "bricks"}, exitCode);
  if (!args) return exitCode;
  test::RegisterForHotel();
  const std::filesystem::path& out = args->out;
  const bool headless = args->headless;
  const std::vector<std::string>& names = args->names;
  // Every kind made here, in two rows on the lobby floor.
  auto lineUp = [](dw::Scene& scene) {
    if (dw::SceneObject* list = scene.Find("SelectMurder")) list->SetActive(false);
    const char* kinds[] = {"burger01", "hotdog01", "sandwich01", "chocolateBar01", "cupCola01", "drinkSmall", "apple",
                           "raspberries01", "axe", "hammer", "key_black", "key_blue", "key_green", "key_orange",
                           "key_yellow", "arcticFox1Store", "cat1Store", "dog1Store"};
    int i = 0;
    for (const char* kind : kinds) {
      const dw::Vec3 at(5.0f + 0.45f * static_cast<float>(i % 9), 0, 4.6f + 0.55f * static_cast<float>(i / 9));
      dw::Instantiate(PrefabS::Load(std::string("Objects/") + kind), at, dw::QuatFromEulerDegrees({0, 160, 0}));
      ++i;
    }
  };
  auto openBackDoor = [](dw::Scene& scene) { OpenDoor(scene, "DoorServiceStairs0", true); };
  const std::map<std::string, Shot> shots = {
      {"shop", {"Lobby", 0, {2.9f, 0, 2.9f}, -90, 4, "", [](dw::Scene& scene) {
         // The selection list covers the lower screen; the counter is the subject here.
         if (dw::SceneObject* list = scene.Find("SelectMurder")) list->SetActive(false);
       }}},
      {"kinds", {"Lobby", 0, {6.8f, 0, 3.1f}, 0, -38, "", lineUp}},
      {"doors", {"Game", 2, {3.3f, 3.6f, -0.75f}, 62, -4, "", [](dw::Scene& scene) { OpenDoor(scene, "DoorRoom14", true); }}},
      {"lock", {"Game", 0, {21.3f, 0, 0.25f}, -90, -12, "key_yellow", openBackDoor}},
      {"bricks", {"Game", 1, {21.5f, 0, 0.3f}, -90, -2, "hammer", [openBackDoor](dw::Scene& scene) {
         openBackDoor(scene);
         for (bricks_block* b : scene.FindObjectsOfType<bricks_block>()) b->TakeBlow(45);
       }}},
  };
  int failures = 0;
  for (const std::string& n : names) {
    auto it = shots.find(n);
    failures += it == shots.end() ? 1 : Take(n, it->second, out, headless);
  }
  return failures == 0 ? 0 : 1;
}

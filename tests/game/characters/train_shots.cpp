// Pictures of the train ride in a window (run it under xvfb-run):
//   train_shots <out folder> [break] [--headless]
// break: from the player's wagon, a chest by the track a moment after the shots broke it (the
// splinters and gold bits in flight, the coins counted on the HUD).
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "game/characters/train/ObjectsMoney.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"
#include "../hotel/hotel_run.h"
#include "support/shot_tool.h"

namespace {

using namespace duskwell;

struct Shot {
  std::string object;  // the money object placed by the track
  dw::Vec3 offset;     // from the player, where it stands
  float standX = 0;     // the player's place across the wagon
  float yaw = 0, pitch = 0;
  float after = 0.15f;  // picture this long after the break [s]
};

int Take(const std::string& what, const Shot& s, const std::filesystem::path& out, bool headless) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / ("dw-train-shots-" + what);
  std::filesystem::remove_all(save);
  test::ResetForRun(save.string());
  dw::PlatformOptions platform;
  platform.headless = headless;
  duskwell::test::ShotRun shot = duskwell::test::OpenShot(out / ("train_" + what + ".png"), "Train", 12, platform);
  if (!shot.hooks) return 1;
  dw::FrameLoop& frameLoop = *shot.loop;
  int step = 0;
  double brokeAt = 0;
  dw::Handle<ObjectsMoney> target;
  bool broke = false;
  frameLoop.SetBeforeFrame([&](dw::FrameLoop& l) {
    FPSController* player = StaticS::_FPSController.Get();
    if (!l.ActiveScene() || !player || dw::Time::time < 3.0) return;
    player->bodyRotationX = s.yaw;
    player->camRotationY = s.pitch;
    player->_ModelRotation = {0, s.yaw, 0};
    if (step == 0) {
      // At the wagon's side, to look over it; the break effect is loaded now so it shows at once.
      dw::Vec3 feet = player->GetTransform().Position();
      feet.x = s.standX;
      player->_SetPosition(feet);
      PrefabS::Load("Choo-Choo/Objects/Break");
      const dw::Vec3 at = feet + s.offset;
      if (dw::SceneObject* o = dw::Instantiate(PrefabS::Load(s.object), dw::Vec3(at.x, 0, at.z), dw::Quat(1, 0, 0, 0)))
        target = o->GetComponent<ObjectsMoney>();
      step = 1;
    } else if (step == 1 && target) {
      // Pistol hits until it gives (one at a fresh save's level).
      for (int hit = 0; hit < 8 && target->Object().ActiveSelf(); ++hit) target->Damage(2.5f);
      broke = !target || !target->Object().ActiveSelf();
      brokeAt = dw::Time::time;
      step = 2;
    } else if (step == 2 && dw::Time::time >= brokeAt + s.after) {
      l.RequestQuit();
    }
  });
  frameLoop.Run();
  return test::FinishShot("train_shots", what, frameLoop, *shot.hooks, shot.screenshot, save, broke);
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto args = test::ParseShotArgs(argc, argv, "train_shots", "Pictures to take: break (default)", {"break"}, exitCode);
  if (!args) return exitCode;
  test::RegisterForHotel();
  const std::map<std::string, Shot> shots = {
      {"break", {"Choo-Choo/Objects/Chest", {3.4f, 0, 4.2f}, 0.9f, 39, -24}},
  };
  int failures = 0;
  for (const std::string& n : args->names) {
    auto it = shots.find(n);
    failures += it == shots.end() ? 1 : Take(n, it->second, args->out, args->headless);
  }
  return failures == 0 ? 0 : 1;
}

// Pictures of the pets in a window (run it under xvfb-run):
//   pet_shots <out folder> [follow] [window] [school] [skull] [--headless]
// follow: a dog running after the player down a night corridor; window: the pet window over the
// lobby; school: a lesson at the trainer with its green "+1"; skull: the skull sign over the pet
// while the murderer is near.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "support/shot_tool.h"
#include "game/characters/BlueMonster.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/flow/hotel/HotelZones.h"
#include "game/pets/CanvasPetControll.h"
#include "game/pets/Capabilities.h"
#include "game/pets/Pets.h"
#include "game/player/FPSController.h"
#include "../hotel/hotel_run.h"

namespace {

using namespace duskwell;

struct Shot {
  std::string scene;
  dw::Vec3 at;  // the player
  float yaw = 0, pitch = 0;
  std::string kind;  // pet summoned
  dw::Vec3 petAt;
  std::function<void(dw::Scene&, Pets&)> stage;  // once the pet is out
  std::function<bool(dw::Scene&, Pets&)> ready;  // the picture is taken on the first frame this holds
};

bool Named(dw::Scene& scene, const std::string& name) {
  for (const auto& o : scene.Objects())
    if (o->Name() == name && o->ActiveInHierarchy()) return true;
  return false;
}

int Take(const std::string& what, const Shot& s, const std::filesystem::path& out, bool headless) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / ("dw-pet-shots-" + what);
  std::filesystem::remove_all(save);
  test::ResetForRun(save.string());
  dw::PlatformOptions platform;
  platform.headless = headless;
  duskwell::test::ShotRun shot = duskwell::test::OpenShot(out / ("pets_" + what + ".png"), s.scene, 40, platform);
  if (!shot.hooks) return 1;
  dw::FrameLoop& frameLoop = *shot.loop;
  int step = 0;
  bool ok = false;
  frameLoop.SetBeforeFrame([&](dw::FrameLoop& l) {
    dw::Scene* scene = l.ActiveScene();
    FPSController* player = StaticS::_FPSController.Get();
    if (!scene || !player || dw::Time::time < 1.5) return;
    if (dw::SceneObject* list = scene->Find("SelectMurder")) list->SetActive(false);
    if (step == 0) {
      if (s.scene == "Game")
        for (DuskwellStartGame* start : scene->FindObjectsOfType<DuskwellStartGame>(true)) start->StartNight();
      step = 1;
      return;
    }
    if (step == 1 && dw::Time::time > 4.0) {
      player->_SetPosition(s.at);
      const dw::Quat none(1, 0, 0, 0);
      // The enemy hint is not what these pictures are about.
      if (dw::SceneObject* o = dw::Instantiate(PrefabS::Load("Engine/Pets/" + s.kind), s.petAt, none))
        if (Pets* pet = o->GetComponent<Pets>()) pet->_HelpMessageEnemy = true;
      step = 2;
      return;
    }
    player->bodyRotationX = s.yaw;
    player->camRotationY = s.pitch;
    player->_ModelRotation = {0, s.yaw, 0};
    Pets* pet = Pets::instance.Get();
    if (!pet) return;
    if (step == 2) {
      if (s.stage) s.stage(*scene, *pet);
      step = 3;
      return;
    }
    if (step == 3 && s.ready(*scene, *pet)) {
      ok = true;
      l.RequestQuit();
    }
  });
  frameLoop.Run();
  return duskwell::test::FinishShot("pet_shots", what, frameLoop, *shot.hooks, shot.screenshot, save, ok);
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto args = duskwell::test::ParseShotArgs(argc, argv, "pet_shots", "Pictures to take: follow, window, school, skull (default all)", {"follow", "window", "school", "skull"}, exitCode);
  if (!args) return exitCode;
  test::RegisterForHotel();
  const std::filesystem::path& out = args->out;
  const bool headless = args->headless;
  const std::vector<std::string>& names = args->names;
  const std::map<std::string, Shot> shots = {
      // First floor corridor: the dog starts 7 m ahead and runs back to the player.
      {"follow", {"Game", {3.0f, 3.6f, 0.0f}, 90, -10, "Dog1", {10.0f, 3.6f, 0.0f},
                  nullptr,
                  [](dw::Scene&, Pets& pet) {
                    return pet._State == 1 && pet.GetTransform().Position().x < 5.6f;
                  }}},
      {"window", {"Lobby", {6.0f, 0, 4.0f}, 0, -25, "ArcticFox1", {6.0f, 0, 5.3f},
                  [](dw::Scene&, Pets& pet) { pet._Action(); },
                  [](dw::Scene&, Pets&) { return static_cast<bool>(CanvasPetControll::instance); }}},
      {"school", {"Lobby", {4.2f, 0, 5.6f}, 0, -18, "Cat1", {4.2f, 0, 7.2f},
                  [](dw::Scene&, Pets& pet) {
                    auto* school = pet.Object().AddComponent<petSchool>();
                    school->_Pet = &pet;
                    pet._Capabilitie = school;
                  },
                  [](dw::Scene& scene, Pets&) { return Named(scene, "text3Ddamage"); }}},
      {"skull", {"Game", {3.0f, 3.6f, 0.0f}, 90, -4, "ArcticFox1", {6.5f, 3.6f, 0.0f},
                 [](dw::Scene& scene, Pets& pet) {
                   pet._State = 2;  // stands where it is for the picture
                   if (BlueMonster* m = scene.FindObjectOfType<BlueMonster>()) m->_TeleporteT({10.5f, 3.6f, 0.0f});
                 },
                 [](dw::Scene&, Pets& pet) { return pet.FxSkull() != nullptr; }}},
  };
  int failures = 0;
  for (const std::string& n : names) {
    auto it = shots.find(n);
    failures += it == shots.end() ? 1 : Take(n, it->second, out, headless);
  }
  return failures == 0 ? 0 : 1;
}

// Each night shuts the way to the win zone with something that needs a key, a tool or boards
// found elsewhere in the hotel, and nothing gets past it before it goes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/navigation/navigation_system.h"
#include "engine/navigation/navmesh.h"
#include "engine/physics/physics.h"
#include "engine/resources/scene_file.h"
#include "game/core/StaticS.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/flow/hotel/HotelZones.h"
#include "game/items/Objects.h"
#include "game/items/world/Breakables.h"
#include "game/items/world/LockByKey.h"
#include "game/items/world/wood_repeat.h"
#include "hotel_run.h"
#include "support/frame_stepper.h"

namespace duskwell::test {
namespace {

// `block` points into `scene` and is good only while that scene lives and the block is not
// destroyed. A null `scene` means loading failed; a null `block` means the night set up no
// obstacle.
struct Night {
  std::unique_ptr<dw::Scene> scene;
  dw::SceneObject* block = nullptr;
  std::string need;
  int needCount = 1;
};

Night StartNight(int task) {
  Night n;
  ResetForRun((std::filesystem::temp_directory_path() / "dw-night-ways").string());
  RegisterForHotel();
  n.scene = dw::LoadSceneFile("Game");
  if (!n.scene) return n;
  dw::Scene::SetActive(n.scene.get());
  n.scene->RunStarts();
  // Set after ResetForRun has reset the statics and before StartNight, which takes no night number
  // itself.
  StaticS::_TaskCurrentID = task;
  for (DuskwellStartGame* s : n.scene->FindObjectsOfType<DuskwellStartGame>(true)) s->StartNight();
  auto& nav = n.scene->System<dw::NavigationSystem>();
  nav.BuildFromScene();
  // Thirty rounds give navigation half a second (30 x 1/60) to take in what the night placed. It
  // is advanced by hand after each stepped frame.
  for (int i = 0; i < 30; ++i) {
    dwtest::StepFrame(*n.scene);
    nav.BeforeUpdate(1.0f / 60);
  }
  // Three kinds of obstacle are looked for in turn, and the last one found wins. Only the boards
  // can raise `needCount` above one.
  for (LockByKey* l : n.scene->FindObjectsOfType<LockByKey>()) n.block = &l->Object(), n.need = l->_name;
  for (BreakableBlock* b : n.scene->FindObjectsOfType<BreakableBlock>()) n.block = &b->Object(), n.need = b->ToolNeeded();
  for (wood_repeat* r : n.scene->FindObjectsOfType<wood_repeat>())
    n.block = &r->Object(), n.need = wood_repeat::kBoards, n.needCount = r->_Count;
  return n;
}

// True when the ray hits anything within `length`; what it hit is not reported.
bool Blocked(dw::Scene& scene, dw::Vec3 from, dw::Vec3 dir, float length) {
  dw::RaycastHit hit;
  return dw::Physics::Raycast(scene, from, dir, length, hit);
}

class NightWays : public ::testing::TestWithParam<int> {
 protected:
  // Also runs when an ASSERT ends the test early, so the next night starts with no active scene.
  void TearDown() override { dw::Scene::SetActive(nullptr); }
};

TEST_P(NightWays, TheWayOutIsShutUntilTheBlockGoesAndItsMeansLieUpstairs) {
  Night n = StartNight(GetParam());
  ASSERT_TRUE(n.scene);
  ASSERT_NE(n.block, nullptr) << "every night has a block";
  int found = 0;
  for (Objects* item : n.scene->FindObjectsOfType<Objects>())
    if (item->_Name == n.need) {
      ++found;
      // The first guest floor is at 3.6 and the ground floor at 0, so 3.0 tells them apart.
      EXPECT_GT(item->GetTransform().Position().y, 3.0f) << n.need << " lies on a guest floor";
    }
  EXPECT_GE(found, n.needCount) << n.need;

  dw::NavMeshPath path;
  const dw::Vec3 stairwell(20.75f, 0, 0), win(18.1f, 0, 5.5f);
  dw::NavMesh::CalculatePath(*n.scene, stairwell, win, dw::NavMesh::kAllAreas, path);
  // A partial path passes as well as none at all; only a complete one fails.
  EXPECT_NE(path.status, dw::NavMeshPathStatus::Complete) << "characters' paths stop at the block";
  // The player's body is stopped too: across the doorway, or across the back hall.
  const bool ramp = n.need == wood_repeat::kBoards;
  for (float side : {-0.4f, 0.0f, 0.4f})
    for (float height : {0.3f, 1.2f}) {
      // On the ramp night the rays start at x 16.3, 18.1 and 19.9 and run from z 0.5 to 4.5,
      // ending short of the win point at z 5.5. Otherwise they cross the doorway from x 20.6 to
      // 19.1.
      if (ramp)
        EXPECT_TRUE(Blocked(*n.scene, {18.1f + 4.5f * side, height, 0.5f}, {0, 0, 1}, 4.0f)) << side << "," << height;
      else
        EXPECT_TRUE(Blocked(*n.scene, {20.6f, height, side}, {-1, 0, 0}, 1.5f)) << side << "," << height;
    }
  if (ramp) return;
  // `n.block` must not be used after this. The frames that follow let the removal reach the
  // navmesh before the same path is asked for again.
  dw::Destroy(n.block);
  for (int i = 0; i < 30; ++i) {
    dwtest::StepFrame(*n.scene);
    n.scene->System<dw::NavigationSystem>().BeforeUpdate(1.0f / 60);
  }
  dw::NavMesh::CalculatePath(*n.scene, stairwell, win, dw::NavMesh::kAllAreas, path);
  EXPECT_EQ(path.status, dw::NavMeshPathStatus::Complete) << "open once it is gone";
}

// Range leaves out its end, so the nights are 0 to 7.
INSTANTIATE_TEST_SUITE_P(EveryMurderer, NightWays, ::testing::Range(0, 8));

// The bot plays the ramp night as a player would: three boards into the backpack, the ramp
// built, over the rubble, out.
TEST(NightWayRun, TheRampNightIsWonWithBoardsGatheredFirst) {
  // The process id keeps test processes running side by side out of each other's save folder.
  const auto save = std::filesystem::temp_directory_path() / ("dw-ramp-night-" + std::to_string(::getpid()));
  std::filesystem::remove_all(save);
  SPlayerPrefs::SetSaveDir(save.string());
  // Written before RunHotel, which points at the same folder without emptying it; the run is then
  // expected to report task 3.
  ASSERT_TRUE(SPlayerPrefs::SetInt("_LevelPlayer", 3));
  HotelRun run = RunHotel("Lobby", {.mode = 1}, save.string(), 300);
  std::filesystem::remove_all(save);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.report.task, 3);
  EXPECT_EQ(run.report.result, "Win");
  EXPECT_EQ(run.report.used, "wood");
  int boards = 0;
  bool builtAfterBoards = false;
  for (const std::string& line : run.trace) {
    if (line.find("event updateBackPack wood") != std::string::npos) ++boards;
    // Judged by the boards counted so far: with two before the ramp and a third after it, the
    // total would pass but this would stay false.
    if (line.find("autoplay over the ramp") != std::string::npos) builtAfterBoards = boards >= 3;
  }
  EXPECT_GE(boards, 3);
  EXPECT_TRUE(builtAfterBoards) << "the boards enter the backpack before the ramp is built";
}

}  // namespace
}  // namespace duskwell::test

/*
 * Loads the real "Game" scene and asks its navmesh whether the hotel can be walked, first along
 * the night's route and then from the spawn to each patrol point. The scene has to be active and
 * its navmesh built before a path is requested. The test also insists that the navmesh came from
 * the baked file.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/navigation/navigation_system.h"
#include "engine/navigation/navmesh.h"
#include "engine/resources/scene_file.h"
#include "game/characters/ClassPoints.h"
#include "game/flow/hotel/HotelZones.h"
#include "hotel_run.h"

namespace duskwell::test {
namespace {

// Serves the failure message only; any status other than the two named reads as invalid.
const char* StatusName(dw::NavMeshPathStatus s) {
  switch (s) {
    case dw::NavMeshPathStatus::Complete: return "complete";
    case dw::NavMeshPathStatus::Partial: return "partial";
    default: return "invalid";
  }
}

// The night's route must exist on the navmesh: spawn to the start zone to the win zone.
TEST(HotelContent, NightRouteIsWalkable) {
  RegisterForHotel();
  std::unique_ptr<dw::Scene> scene = dw::LoadSceneFile("Game");
  ASSERT_TRUE(scene);
  dw::Scene::SetActive(scene.get());
  auto& nav = scene->System<dw::NavigationSystem>();
  ASSERT_TRUE(nav.BuildFromScene());
  // A successful build alone is not enough, since the navmesh may have come from another source
  // than the bake.
  EXPECT_EQ(nav.LastSource(), dw::NavigationSystem::Source::Baked)
      << "content/Navmesh/Game.bin is stale: rebake with hotel_navbake";
  dw::SceneObject* spawn = scene->Find("Spawn");
  auto starts = scene->FindObjectsOfType<DuskwellStartGame>(true);
  auto wins = scene->FindObjectsOfType<DuskwellZoneWin>(true);
  ASSERT_TRUE(spawn);
  // The code below takes element 0 of each list, so exactly one zone of each kind is required
  // first.
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(wins.size(), 1u);
  const dw::Vec3 points[] = {spawn->GetTransform().Position(), starts[0]->GetTransform().Position(),
                             wins[0]->GetTransform().Position()};
  // Three points make two legs: 0 runs from spawn to start zone, 1 from there to the win zone.
  for (int i = 0; i < 2; ++i) {
    dw::NavMeshPath path;
    dw::NavMesh::CalculatePath(*scene, points[i], points[i + 1], dw::NavMesh::kAllAreas, path);
    EXPECT_EQ(path.status, dw::NavMeshPathStatus::Complete) << "leg " << i << ": " << StatusName(path.status)
                                                            << ", ends at " << path.corners.back().x << ","
                                                            << path.corners.back().y << "," << path.corners.back().z;
  }
  // Every patrol point can be walked to from the spawn: the murderer roams the whole hotel.
  std::string unreachable;
  // Failures are gathered into one string, so a single run names every unreachable point with its
  // position.
  for (ClassPoints0* p : scene->FindObjectsOfType<ClassPoints0>()) {
    dw::NavMeshPath path;
    const dw::Vec3 q = p->GetTransform().Position();
    dw::NavMesh::CalculatePath(*scene, points[0], q, dw::NavMesh::kAllAreas, path);
    if (path.status != dw::NavMeshPathStatus::Complete)
      unreachable += " " + p->Object().Name() + "(" + std::to_string(q.x) + "," + std::to_string(q.y) + "," +
                     std::to_string(q.z) + ")";
  }
  EXPECT_EQ(unreachable, "");
  dw::Scene::SetActive(nullptr);
}

}  // namespace
}  // namespace duskwell::test

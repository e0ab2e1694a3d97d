// The navmesh made from a scene's own static colliders and its "navmesh" settings.
#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/navigation/navmesh_agent.h"
#include "engine/navigation/navmesh_bake.h"
#include "engine/physics/colliders.h"
#include "engine/physics/static_geometry.h"
#include "engine/resources/resources.h"
#include "nav_test_support.h"

namespace {

using dw::Vec3;

// Box creates its objects in whatever scene the fixture's pointer holds at that moment, so Level()
// can fill a scene that has replaced the first one.
class SceneGeometryTest : public navtest::NavScene {
 protected:
  void Box(const char* name, Vec3 center, Vec3 size) {
    dw::SceneObject* o = scene->CreateObject(name);
    o->GetTransform().SetPosition(center);
    o->AddComponent<dw::BoxCollider>()->size = size;
  }
  // A floor and a wall across it with one door (z 4..6).
  void Level() {
    // The floor is centred at y -0.1 with a thickness of 0.2, which puts its top at y 0, the
    // height used for the start and the goal.
    Box("Floor", {10, -0.1f, 5}, {20, 0.2f, 10});
    Box("WallSouth", {10, 1.5f, 2}, {0.2f, 3, 4});
    Box("WallNorth", {10, 1.5f, 8}, {0.2f, 3, 4});
  }
};

TEST_F(SceneGeometryTest, AgentWalksThroughTheDoorOfColliderGeometry) {
  Level();
  dw::SceneObject* o = scene->CreateObject("Walker");
  // Start and goal both lie at z 2, where WallSouth (z 0..4) blocks the straight line, so a valid
  // path has to bend north to the door.
  o->GetTransform().SetPosition({3, 0, 2});
  auto* a = o->AddComponent<dw::NavMeshAgent>();
  dwtest::StepFrame(*scene);  // the navmesh is made on the first step
  ASSERT_TRUE(Nav().Ready());
  EXPECT_EQ(Nav().LastSource(), dw::NavigationSystem::Source::Built);
  ASSERT_TRUE(a->SetDestination({17, 0, 2}));
  float maxZ = 0;
  // At most 900 steps; the loop ends sooner once no path is pending or being followed.
  for (int i = 0; i < 60 * 15 && (a->pathPending() || a->hasPath()); ++i) {
    dwtest::StepFrame(*scene);
    maxZ = std::max(maxZ, o->GetTransform().Position().z);
  }
  EXPECT_LT(glm::distance(o->GetTransform().Position(), Vec3(17, 0, 2)), 0.3f);
  EXPECT_GT(maxZ, 4);  // through the door
}

TEST_F(SceneGeometryTest, BakeNamedInTheSettingsIsLoadedWhenItMatches) {
  // The process id keeps runs going on side by side apart, and clearing the directory makes sure
  // that no earlier bake is found.
  const auto root = std::filesystem::temp_directory_path() / ("dw_nav_scene_content_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  const std::string previousRoot = dw::Resources::ContentRoot();
  dw::Resources::SetContentRoot(root.string());
  scene->SetSettings(nlohmann::json::parse(R"({"navmesh": {"bake": "Navmesh/Door", "agentRadius": 0.4}})"));
  Level();
  {
    navtest::LogTap log;
    ASSERT_TRUE(Nav().BuildFromScene());
    EXPECT_EQ(Nav().LastSource(), dw::NavigationSystem::Source::Built);
    EXPECT_TRUE(log.Has("no navmesh bake", (root / "Navmesh" / "Door.bin").string()));
    EXPECT_FLOAT_EQ(Nav().Settings().agentRadius, 0.4f);
  }
  // Bake the same colliders, as the bake step does, then load the scene again.
  std::vector<Vec3> v;
  std::vector<int> i;
  dw::CollectStaticCollisionTriangles(*scene, v, i);
  // Baking with the settings the scene has just read, radius 0.4 included, is what lets the second
  // scene's request match the file.
  ASSERT_TRUE(dw::BakeNavMesh(v, i, Nav().Settings(), dw::NavMeshBakeFile("Navmesh/Door")));
  scene = std::make_unique<dw::Scene>("Again");
  scene->SetSettings(nlohmann::json::parse(R"({"navmesh": {"bake": "Navmesh/Door", "agentRadius": 0.4}})"));
  Level();
  ASSERT_TRUE(Nav().BuildFromScene());
  EXPECT_EQ(Nav().LastSource(), dw::NavigationSystem::Source::Baked);
  // The content root is global, so the old one is put back for later tests.
  dw::Resources::SetContentRoot(previousRoot);
  std::filesystem::remove_all(root);
}

}  // namespace

// NavMeshObstacle switched on and off across doors: paths and walking agents follow.
#include "engine/navigation/navmesh_obstacle.h"

#include "engine/navigation/navmesh_agent.h"
#include "nav_test_support.h"

namespace {

using dw::NavMesh;
using dw::NavMeshAgent;
using dw::NavMeshObstacle;
using dw::NavMeshPath;
using dw::NavMeshPathStatus;
using dw::Vec3;
using navtest::NavScene;

class ObstacleTest : public NavScene {
 protected:
  // A barrier filling the wall gap at z from z0 to z1 (the size of a board barrier: 0.3 m deep, 2 m high).
  NavMeshObstacle* Barrier(float z0, float z1, bool on = true) {
    // Fields are set before the object goes active, as the scene loader does.
    dw::SceneObject* o = scene->CreateObject("Barrier");
    o->SetActive(false);
    o->GetTransform().SetPosition({10, 1, (z0 + z1) / 2});
    auto* ob = o->AddComponent<NavMeshObstacle>();
    ob->size = {0.3f, 2, z1 - z0};
    o->SetActive(on);
    return ob;
  }
  NavMeshPath Path(Vec3 from, Vec3 to) {
    NavMeshPath p;
    NavMesh::CalculatePath(*scene, from, to, NavMesh::kAllAreas, p);
    return p;
  }
  static float MaxZ(const NavMeshPath& p) {
    float z = -1e9f;
    for (const Vec3& c : p.corners) z = std::max(z, c.z);
    return z;
  }
};

TEST_F(ObstacleTest, BarrierOnTheOnlyDoorBlocksAndOffClears) {
  Build(navtest::DoorLevel({{4, 6}}));
  const Vec3 from{3, 0, 5}, to{17, 0, 5};
  EXPECT_EQ(Path(from, to).status, NavMeshPathStatus::Complete);

  NavMeshObstacle* b = Barrier(4, 6);
  EXPECT_TRUE(b->Carved());
  const NavMeshPath blocked = Path(from, to);
  EXPECT_EQ(blocked.status, NavMeshPathStatus::Partial);
  EXPECT_LT(blocked.corners.back().x, 10);

  b->SetEnabled(false);
  EXPECT_FALSE(b->Carved());
  EXPECT_EQ(Path(from, to).status, NavMeshPathStatus::Complete);
  // On again through the object rather than the component.
  b->SetEnabled(true);
  b->Object().SetActive(false);
  EXPECT_EQ(Path(from, to).status, NavMeshPathStatus::Complete);
  b->Object().SetActive(true);
  EXPECT_EQ(Path(from, to).status, NavMeshPathStatus::Partial);
  scene->Destroy(&b->Object());
  dwtest::StepFrame(*scene);
  EXPECT_EQ(Path(from, to).status, NavMeshPathStatus::Complete);
}

TEST_F(ObstacleTest, WalkingAgentReroutesAroundABarrierAndIsStoppedWhenThereIsNoWay) {
  // Doors at z 1.5..3.5 and z 6.5..8.5; the agent starts on the line of the first.
  Build(navtest::DoorLevel({{1.5f, 3.5f}, {6.5f, 8.5f}}));
  dw::SceneObject* o = scene->CreateObject("Walker");
  o->GetTransform().SetPosition({2, 0, 2.5f});
  auto* a = o->AddComponent<NavMeshAgent>();
  ASSERT_TRUE(a->SetDestination({18, 0, 2.5f}));
  Step(1);
  ASSERT_LT(o->GetTransform().Position().x, 9);  // still before the wall

  Barrier(1.5f, 3.5f);
  float maxZ = 0;
  for (int i = 0; i < 60 * 15 && (a->pathPending() || a->hasPath()); ++i) {
    dwtest::StepFrame(*scene);
    maxZ = std::max(maxZ, o->GetTransform().Position().z);
  }
  EXPECT_LT(glm::distance(o->GetTransform().Position(), Vec3(18, 0, 2.5f)), 0.3f);
  EXPECT_GT(maxZ, 6.5f);  // went by the other door

  // Both doors shut: the way back ends at the wall.
  NavMeshObstacle* second = Barrier(6.5f, 8.5f);
  ASSERT_TRUE(a->SetDestination({2, 0, 2.5f}));
  Step(8);
  EXPECT_GT(o->GetTransform().Position().x, 10);
  second->SetEnabled(false);
  ASSERT_TRUE(a->SetDestination({2, 0, 2.5f}));
  Step(10);
  EXPECT_LT(glm::distance(o->GetTransform().Position(), Vec3(2, 0, 2.5f)), 0.3f);
}

TEST_F(ObstacleTest, ObstacleMadeBeforeTheNavmeshIsCarvedWhenItIsBuilt) {
  NavMeshObstacle* b = Barrier(4, 6);
  EXPECT_FALSE(b->Carved());
  Build(navtest::DoorLevel({{4, 6}}));
  EXPECT_TRUE(b->Carved());
  EXPECT_EQ(Path({3, 0, 5}, {17, 0, 5}).status, NavMeshPathStatus::Partial);
}

TEST_F(ObstacleTest, RotatedAndMovedBoxesCarveWhereTheyAre) {
  Build(navtest::DoorLevel({{4, 6}}));
  // A long thin box turned 90 degrees lies across the door instead of along the wall.
  NavMeshObstacle* b = Barrier(4.9f, 5.1f);
  b->size = {4, 2, 0.2f};
  b->GetTransform().SetEulerAngles({0, 90, 0});
  dwtest::StepFrame(*scene);
  EXPECT_EQ(Path({3, 0, 5}, {17, 0, 5}).status, NavMeshPathStatus::Partial);
  // Moved away from the door: the next step carves it at its new place.
  b->GetTransform().SetPosition({5, 1, 8});
  dwtest::StepFrame(*scene);
  EXPECT_EQ(Path({3, 0, 5}, {17, 0, 5}).status, NavMeshPathStatus::Complete);
  dw::NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition(*scene, {5, 0, 8}, hit, 0.3f));
}

}  // namespace

namespace {

// A chase renews the destination every frame, a little off the last one each time. With the short
// corridor shut the way is the long detour, which the crowd's first quick search does not reach:
// each renewal must keep the search and the path being walked, or the agent never gets round.
TEST_F(ObstacleTest, DestinationRenewedEveryFrameStillWalksTheLongDetour) {
  for (bool shut : {false, true}) {
    SCOPED_TRACE(shut ? "corridor shut" : "corridor open");
    scene = std::make_unique<dw::Scene>("Serpentine");
    // Small tiles: many polygons, so the whole way is more than one crowd step's worth of search.
    dw::NavMeshBuildSettings small;
    small.tileSize = 16;
    Build(navtest::SerpentineLevel(), small);
    if (shut) {
      dw::SceneObject* o = scene->CreateObject("Barrier");
      o->SetActive(false);
      o->GetTransform().SetPosition({32, 1, 22.5f});
      o->AddComponent<NavMeshObstacle>()->size = {4.4f, 2, 0.3f};
      o->SetActive(true);
    }
    const Vec3 goal{16, 0, 43.5f};
    ASSERT_EQ(Path({16, 0, 1.5f}, goal).status, NavMeshPathStatus::Complete);

    dw::SceneObject* walker = scene->CreateObject("Walker");
    walker->GetTransform().SetPosition({16, 0, 1.5f});
    auto* a = walker->AddComponent<NavMeshAgent>();
    a->speed = 6;
    int frames = 0, pending = 0;
    float seconds = 0;
    for (; seconds < 120 && glm::distance(walker->GetTransform().Position(), goal) > 1.0f; seconds += 1.0f / 60) {
      // The target sways by a few centimetres, as a player standing still does.
      const float sway = 0.05f * std::sin(static_cast<float>(frames) * 0.3f);
      ASSERT_TRUE(a->SetDestination(goal + Vec3(sway, 0, 0)));
      dwtest::StepFrame(*scene);
      ++frames;
      if (a->pathPending()) ++pending;
    }
    EXPECT_LT(glm::distance(walker->GetTransform().Position(), goal), 1.0f) << "after " << seconds << " s";
    EXPECT_LT(pending, frames / 4) << "pending on " << pending << " of " << frames << " frames";
  }
}

}  // namespace

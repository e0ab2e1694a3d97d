// NavMeshAgent on the crowd, stepped through the scene's frame steps.
#include "engine/navigation/navmesh_agent.h"

#include <cmath>

#include "nav_test_support.h"

namespace {

using dw::NavMeshAgent;
using dw::NavMeshPath;
using dw::NavMeshPathStatus;
using dw::Vec3;
using navtest::NavScene;

class AgentTest : public NavScene {
 protected:
  NavMeshAgent* Spawn(Vec3 at, const std::string& name = "Walker") {
    dw::SceneObject* o = scene->CreateObject(name);
    o->GetTransform().SetPosition(at);
    return o->AddComponent<NavMeshAgent>();
  }
  static Vec3 Pos(const NavMeshAgent* a) { return a->GetTransform().Position(); }
  // Steps until the agent has no path (or the time runs out); returns the seconds taken.
  float WalkUntilArrived(NavMeshAgent* a, float maxSeconds) {
    float t = 0;
    for (; t < maxSeconds; t += 1.0f / 60) {
      dwtest::StepFrame(*scene);
      if (!a->pathPending() && !a->hasPath()) break;
    }
    return t;
  }
};

TEST_F(AgentTest, WalksFromTheGroundFloorToTheFirstFloor) {
  for (bool steps : {false, true}) {
    SCOPED_TRACE(steps ? "steps" : "ramp");
    scene = std::make_unique<dw::Scene>("Floors");
    Build(navtest::TwoFloorLevel(steps));
    NavMeshAgent* a = Spawn({2, 0, 6});
    ASSERT_TRUE(a->SetDestination({16, 3, 6}));
    EXPECT_TRUE(a->pathPending() || a->hasPath());
    float highest = 0;
    for (int i = 0; i < 60 * 30 && (a->pathPending() || a->hasPath()); ++i) {
      dwtest::StepFrame(*scene);
      highest = std::max(highest, Pos(a).y);
    }
    EXPECT_LT(glm::distance(Pos(a), Vec3(16, 3, 6)), 0.3f);
    EXPECT_LT(highest, 3.3f);  // stays on the surfaces, never above the upper floor
    EXPECT_FALSE(a->hasPath());
    EXPECT_FLOAT_EQ(a->remainingDistance(), 0);
  }
}

TEST_F(AgentTest, PlacedOnTheNearestNavmeshPointWhenEnabled) {
  Build(navtest::DoorLevel({{4, 6}}));
  NavMeshAgent* a = Spawn({5, 0.9f, 5});
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(Pos(a).y, 0, 0.15f);
  EXPECT_NEAR(Pos(a).x, 5, 0.01f);

  // Off the navmesh: stays where it is, off the crowd, and cannot be given a destination.
  NavMeshAgent* lost = Spawn({60, 0, 60}, "Lost");
  EXPECT_FALSE(lost->isOnNavMesh());
  EXPECT_FALSE(lost->SetDestination({5, 0, 5}));
  EXPECT_EQ(Pos(lost), Vec3(60, 0, 60));
  EXPECT_EQ(Nav().ActiveAgentCount(), 1);
}

TEST_F(AgentTest, AgentsMadeBeforeTheNavmeshArePlacedWhenItIsBuilt) {
  NavMeshAgent* a = Spawn({5, 0.5f, 5});
  NavMeshAgent* b = Spawn({15, 0.5f, 5}, "Other");
  EXPECT_FALSE(a->isOnNavMesh());
  Build(navtest::DoorLevel({{4, 6}}));
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_TRUE(b->isOnNavMesh());
  EXPECT_NEAR(Pos(b).y, 0, 0.15f);
}

TEST_F(AgentTest, DisabledOrDestroyedAgentLeavesTheCrowd) {
  Build(navtest::DoorLevel({{4, 6}}));
  NavMeshAgent* a = Spawn({3, 0, 3});
  NavMeshAgent* b = Spawn({3, 0, 7}, "B");
  NavMeshAgent* c = Spawn({6, 0, 5}, "C");
  EXPECT_EQ(Nav().ActiveAgentCount(), 3);

  a->SetEnabled(false);
  b->Object().SetActive(false);
  EXPECT_EQ(Nav().ActiveAgentCount(), 1);
  EXPECT_FALSE(a->isOnNavMesh());

  // A disabled agent does not move with the crowd.
  c->SetDestination({3, 0, 3});
  Step(3);
  EXPECT_FLOAT_EQ(Pos(a).x, 3);
  EXPECT_FLOAT_EQ(Pos(a).z, 3);

  // Enabled again somewhere else: put back on the navmesh there.
  a->GetTransform().SetPosition({8, 0.6f, 8});
  a->SetEnabled(true);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(Pos(a).y, 0, 0.15f);

  scene->Destroy(&c->Object());
  dwtest::StepFrame(*scene);
  EXPECT_EQ(Nav().ActiveAgentCount(), 1);
  Step(0.5f);  // the crowd goes on without the destroyed one
}

TEST_F(AgentTest, DestinationInAClosedRoomWalksAsCloseAsItCan) {
  Build(navtest::ClosedRoomLevel());
  NavMeshAgent* a = Spawn({2, 0, 2});
  NavMeshPath path;
  ASSERT_TRUE(a->CalculatePath({16, 0, 7.5f}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
  EXPECT_FLOAT_EQ(Pos(a).x, 2);  // calculating does not move it
  EXPECT_FLOAT_EQ(Pos(a).z, 2);

  ASSERT_TRUE(a->SetDestination({16, 0, 7.5f}));
  WalkUntilArrived(a, 20);
  const Vec3 p = Pos(a);
  EXPECT_FALSE(p.x > 14 && p.x < 18 && p.z > 6 && p.z < 9);
  // Next to the room (its walls are 2 m from the target at most, plus the agent's clearance).
  EXPECT_LT(glm::distance(p, Vec3(16, 0, 7.5f)), 3.5f);
}

TEST_F(AgentTest, StopKeepsThePathAndResumeWalksOn) {
  Build(navtest::DoorLevel({{4, 6}}));
  NavMeshAgent* a = Spawn({2, 0, 5});
  a->SetDestination({18, 0, 5});
  Step(1);
  a->SetStopped(true);
  Step(1);  // brakes
  const Vec3 held = Pos(a);
  Step(1);
  EXPECT_LT(glm::distance(Pos(a), held), 0.05f);
  EXPECT_LT(glm::length(a->velocity()), 0.05f);
  EXPECT_TRUE(a->hasPath());
  EXPECT_NEAR(a->remainingDistance(), 18 - held.x, 0.3f);

  a->SetStopped(false);
  WalkUntilArrived(a, 10);
  EXPECT_LT(glm::distance(Pos(a), Vec3(18, 0, 5)), 0.2f);
}

TEST_F(AgentTest, WarpPutsTheAgentThereWithNoPath) {
  Build(navtest::DoorLevel({{4, 6}}));
  NavMeshAgent* a = Spawn({2, 0, 5});
  a->SetDestination({18, 0, 5});
  Step(0.5f);
  ASSERT_TRUE(a->Warp({15, 0.5f, 2}));
  EXPECT_NEAR(Pos(a).x, 15, 0.01f);
  EXPECT_NEAR(Pos(a).z, 2, 0.01f);
  EXPECT_FALSE(a->hasPath());
  Step(0.5f);
  EXPECT_LT(glm::distance(Pos(a), Vec3(15, 0, 2)), 0.05f);

  // Nowhere near the navmesh: refused, nothing moves.
  EXPECT_FALSE(a->Warp({60, 0, 60}));
  EXPECT_LT(glm::distance(Pos(a), Vec3(15, 0, 2)), 0.05f);

  // A later destination walks normally.
  ASSERT_TRUE(a->SetDestination({15, 0, 8}));
  WalkUntilArrived(a, 10);
  EXPECT_LT(glm::distance(Pos(a), Vec3(15, 0, 8)), 0.2f);
}

TEST_F(AgentTest, MovingTheTransformFromCodeTeleportsTheAgent) {
  Build(navtest::DoorLevel({{4, 6}}));
  NavMeshAgent* a = Spawn({2, 0, 5});
  dwtest::StepFrame(*scene);
  a->GetTransform().SetPosition({16, 0, 5});
  Step(0.5f);
  EXPECT_LT(glm::distance(Pos(a), Vec3(16, 0, 5)), 0.05f);
  EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(AgentTest, FacesTheWayItWalksAndReportsTheWayLeft) {
  Build(navtest::DoorLevel({{4, 6}}));
  NavMeshAgent* a = Spawn({2, 0, 5});
  a->angularSpeed = 720;
  a->SetDestination({8, 0, 5});
  Step(0.5f);
  const Vec3 f = a->GetTransform().Forward();
  EXPECT_GT(f.x, 0.95f);  // walking along +x
  EXPECT_NEAR(f.y, 0, 1e-4f);
  const float left = a->remainingDistance();
  EXPECT_NEAR(left, 8 - Pos(a).x, 0.1f);
  EXPECT_GT(glm::length(a->velocity()), 1.0f);

  // A slow turn rate limits how far it turns in one frame.
  a->angularSpeed = 60;
  a->SetDestination({Pos(a).x - 5, 0, 5});
  Step(0.25f);
  const Vec3 g = a->GetTransform().Forward();
  EXPECT_GT(g.x, 0.9f);  // 15 degrees at most, far from facing -x
}

TEST_F(AgentTest, StoppingDistanceEndsTheWalkShortOfTheTarget) {
  Build(navtest::DoorLevel({{4, 6}}));
  struct Case {
    float stoppingDistance;
    bool autoBraking;
  };
  for (const Case c : {Case{0, true}, Case{2, true}, Case{0, false}, Case{1.5f, false}}) {
    SCOPED_TRACE(testing::Message() << "stop " << c.stoppingDistance << " braking " << c.autoBraking);
    NavMeshAgent* a = Spawn({2, 0, 2});
    a->stoppingDistance = c.stoppingDistance;
    a->autoBraking = c.autoBraking;
    a->SetDestination({8, 0, 2});
    const float took = WalkUntilArrived(a, 10);
    Step(1);  // settle
    const float d = glm::distance(Pos(a), Vec3(8, 0, 2));
    EXPECT_LT(d, c.stoppingDistance + 0.3f);
    if (c.autoBraking) {
      EXPECT_GT(d, c.stoppingDistance - 0.3f);
    } else {
      // Full speed up to the stopping point, then it brakes at its acceleration: v^2 / 2a past it.
      EXPECT_GT(d, c.stoppingDistance - a->speed * a->speed / (2 * a->acceleration) - 0.3f);
      EXPECT_LT(took, 2.6f);  // 6 m at 3.5 m/s is ~1.7 s plus the start
    }
    scene->Destroy(&a->Object());
    dwtest::StepFrame(*scene);
  }
}

TEST_F(AgentTest, BaseOffsetLiftsTheObjectAboveTheSurface) {
  Build(navtest::DoorLevel({{4, 6}}));
  dw::SceneObject* o = scene->CreateObject("Tall");
  o->GetTransform().SetPosition({3, 1, 3});
  auto* a = o->AddComponent<NavMeshAgent>();
  // Fields set after creation (as the loader does before OnEnable in real content) take effect on warp.
  a->baseOffset = 1;
  ASSERT_TRUE(a->Warp({3, 0, 3}));
  EXPECT_NEAR(Pos(a).y, 1, 0.15f);
  a->SetDestination({6, 0, 3});
  WalkUntilArrived(a, 5);
  EXPECT_NEAR(Pos(a).y, 1, 0.15f);
  EXPECT_NEAR(Pos(a).x, 6, 0.2f);
}

// Far from the end the crowd sees only a few corners; the distance left must still be the whole
// way, stairs and doors included, all along a walk across storeys.
TEST_F(AgentTest, RemainingDistanceFollowsALongWalkAcrossFloors) {
  Build(navtest::HotelLevel(3));
  NavMeshAgent* a = Spawn({37, 0, 3});
  a->speed = 6;
  const Vec3 goal{37, 6, 17};
  ASSERT_TRUE(a->SetDestination(goal));
  dwtest::StepFrame(*scene);
  int checked = 0;
  for (int i = 0; i < 60 * 40 && (a->hasPath() || a->pathPending()); ++i) {
    dwtest::StepFrame(*scene);
    if (i % 20 != 0 || a->pathPending()) continue;
    NavMeshPath fresh;
    ASSERT_TRUE(a->CalculatePath(goal, fresh));
    float length = 0;
    Vec3 at = Pos(a);
    for (const Vec3& c : fresh.corners) length += glm::distance(at, c), at = c;
    SCOPED_TRACE(i);
    EXPECT_NEAR(a->remainingDistance(), length, 0.05f * length + 0.3f);
    ++checked;
  }
  EXPECT_GT(checked, 10);
  EXPECT_LT(glm::distance(Pos(a), goal), 0.3f) << "arrived";
}

// Level of detail: who steers in full depends on the distance to the focus (height weighs
// three times), with a margin so an agent on the edge keeps its setting.
TEST_F(AgentTest, AgentsFarFromTheFocusSteerCheaplyAndNearOnesInDetail) {
  Build(navtest::DoorLevel({{4, 6}}));
  Nav().SetDetailRadius(5);
  NavMeshAgent* near = Spawn({2, 0, 2}, "Near");
  NavMeshAgent* edge = Spawn({7.5f, 0, 2}, "Edge");  // 5.5 m: inside the margin
  NavMeshAgent* far = Spawn({18, 0, 8}, "Far");
  dwtest::StepFrame(*scene);
  EXPECT_TRUE(near->steersInDetail() && edge->steersInDetail() && far->steersInDetail())
      << "no focus and nobody tagged Player: every agent in detail";

  struct Case {
    const char* what;
    std::vector<Vec3> focus;
    bool near, edge, far;
  };
  const Case cases[] = {
      {"focus at the near agent", {{2, 0, 2}}, true, true, false},   // the edge agent was detailed: kept
      {"focus beyond the far one", {{40, 0, 8}}, false, false, false},
      {"back: the edge agent stays cheap", {{2, 0, 2}}, true, false, false},
      {"two focus points", {{2, 0, 2}, {18, 0, 9}}, true, false, true},
      {"2 m above: counts as 6 m, in the margin", {{2, 2, 2}}, true, false, false},
      {"a storey above is out of sight", {{2, 3, 2}}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Nav().SetFocusPoints(c.focus);
    dwtest::StepFrame(*scene);
    EXPECT_EQ(near->steersInDetail(), c.near);
    EXPECT_EQ(edge->steersInDetail(), c.edge);
    EXPECT_EQ(far->steersInDetail(), c.far);
  }

  // Without points, the active object tagged Player is the focus (found within a second),
  // followed as it moves.
  Nav().SetFocusPoints({});
  dw::SceneObject* player = scene->CreateObject("Player");
  player->SetTag("Player");
  player->GetTransform().SetPosition({18, 0, 8});
  Step(1.1f);
  EXPECT_FALSE(near->steersInDetail());
  EXPECT_TRUE(far->steersInDetail());
  player->GetTransform().SetPosition({2, 0, 2});
  dwtest::StepFrame(*scene);
  EXPECT_TRUE(near->steersInDetail());
  EXPECT_FALSE(far->steersInDetail());
  player->SetActive(false);
  dwtest::StepFrame(*scene);
  EXPECT_TRUE(far->steersInDetail()) << "an inactive player is no focus";
}

// Cheap steering is still steering: agents meeting in a door pass each other and arrive.
TEST_F(AgentTest, FarAgentsStillPassEachOtherInADoorAndArrive) {
  for (bool detailed : {true, false}) {
    SCOPED_TRACE(detailed ? "in detail" : "far from the focus");
    scene = std::make_unique<dw::Scene>("Door");
    Build(navtest::DoorLevel({{4, 6}}));
    Nav().SetFocusPoints({detailed ? Vec3(10, 0, 5) : Vec3(500, 0, 5)});
    NavMeshAgent* a = Spawn({6, 0, 5}, "West");
    NavMeshAgent* b = Spawn({14, 0, 5.2f}, "East");
    ASSERT_TRUE(a->SetDestination({16, 0, 5}));
    ASSERT_TRUE(b->SetDestination({4, 0, 5}));
    float closest = 1e9f;
    for (int i = 0; i < 60 * 12 && (a->hasPath() || b->hasPath() || a->pathPending() || b->pathPending()); ++i) {
      dwtest::StepFrame(*scene);
      closest = std::min(closest, glm::distance(Pos(a), Pos(b)));
    }
    EXPECT_EQ(a->steersInDetail(), detailed);
    EXPECT_LT(glm::distance(Pos(a), Vec3(16, 0, 5)), 0.3f);
    EXPECT_LT(glm::distance(Pos(b), Vec3(4, 0, 5)), 0.3f);
    EXPECT_GT(closest, 0.6f) << "radius 0.5 each: they may brush, not pass through each other";
  }
}

}  // namespace

// Path status and nearest-point queries on fixture levels.
#include "nav_test_support.h"

namespace {

using dw::NavMesh;
using dw::NavMeshHit;
using dw::NavMeshPath;
using dw::NavMeshPathStatus;
using dw::Vec3;
using navtest::NavScene;

class QueryTest : public NavScene {};

TEST_F(QueryTest, PathThroughDoorIsCompleteAndGoesThroughTheGap) {
  Build(navtest::DoorLevel({{4, 6}}));
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(*scene, {3, 0, 1}, {17, 0, 9}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);  // bends at the door
  EXPECT_NEAR(path.corners.front().x, 3, 0.1f);
  EXPECT_NEAR(path.corners.back().x, 17, 0.1f);
  // Wherever the path crosses the wall line it is inside the door.
  for (size_t k = 1; k < path.corners.size(); ++k) {
    const Vec3 a = path.corners[k - 1], b = path.corners[k];
    if ((a.x - 10) * (b.x - 10) < 0) {
      const float z = a.z + (b.z - a.z) * (10 - a.x) / (b.x - a.x);
      EXPECT_GT(z, 4.4f);
      EXPECT_LT(z, 5.6f);
    }
  }
}

TEST_F(QueryTest, ClosedRoomGivesPartialPathEndingOutside) {
  Build(navtest::ClosedRoomLevel());
  NavMeshPath path;
  // Inside the room the floor is walkable, but no way leads in.
  ASSERT_TRUE(NavMesh::CalculatePath(*scene, {2, 0, 2}, {16, 0, 7.5f}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
  const Vec3 end = path.corners.back();
  const bool inside = end.x > 14 && end.x < 18 && end.z > 6 && end.z < 9;
  EXPECT_FALSE(inside);
  // The same level, a point outside the room: complete.
  ASSERT_TRUE(NavMesh::CalculatePath(*scene, {2, 0, 2}, {16, 0, 3}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
}

TEST_F(QueryTest, PathFromOffTheMeshIsInvalid) {
  Build(navtest::ClosedRoomLevel());
  NavMeshPath path;
  path.corners = {{1, 1, 1}};
  EXPECT_FALSE(NavMesh::CalculatePath(*scene, {2, 0, 2}, {60, 0, 60}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
  EXPECT_FALSE(NavMesh::CalculatePath(*scene, {2, 20, 2}, {5, 0, 5}, NavMesh::kAllAreas, path));
  // No area allowed: nothing matches.
  EXPECT_FALSE(NavMesh::CalculatePath(*scene, {2, 0, 2}, {5, 0, 5}, 0, path));
}

TEST_F(QueryTest, NoNavmeshGivesInvalidNotACrash) {
  NavMeshPath path;
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::CalculatePath(*scene, {0, 0, 0}, {1, 0, 1}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
  EXPECT_FALSE(NavMesh::SamplePosition(*scene, {0, 0, 0}, hit, 5));
  EXPECT_FALSE(hit.hit);
}

TEST_F(QueryTest, StairsAndRampJoinTheFloors) {
  for (bool steps : {false, true}) {
    SCOPED_TRACE(steps ? "steps" : "ramp");
    scene = std::make_unique<dw::Scene>("Floors");
    Build(navtest::TwoFloorLevel(steps));
    EXPECT_GE(Nav().LayerCount(), 2);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(*scene, {2, 0, 6}, {16, 3, 6}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(path.corners.back().y, 3, 0.2f);
    // It has to go round by the stair strip (z < 2.2) and climb there.
    bool viaStairs = false;
    for (const Vec3& c : path.corners) viaStairs |= c.z < 2.2f;
    EXPECT_TRUE(viaStairs);
    EXPECT_GT(path.Length(), 18.0f);
    // The point straight above the start is on the first floor, not the ground.
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(*scene, {16, 3.3f, 6}, hit, 1));
    EXPECT_NEAR(hit.position.y, 3, 0.2f);
  }
}

TEST_F(QueryTest, SamplePositionFindsOnlyWithinTheRadius) {
  Build(navtest::DoorLevel({{4, 6}}));
  struct Case {
    Vec3 source;
    float maxDistance;
    bool found;
  };
  const Case cases[] = {
      {{5, 0.0f, 5}, 1, true},   {{5, 0.8f, 5}, 1, true},   {{5, 1.3f, 5}, 1, false},
      {{5, 3.0f, 5}, 1, false},  {{5, 3.0f, 5}, 3.5f, true}, {{5, 0.5f, 5}, 0, false},
      {{-0.2f, 0, 5}, 1, true},  // off the edge: nearest is the eroded border ~0.7 m in
      {{-1.5f, 0, 5}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "source (" << c.source.x << ", " << c.source.y << ") max " << c.maxDistance);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(*scene, c.source, hit, c.maxDistance), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (c.found) {
      EXPECT_LE(hit.distance, c.maxDistance);
      EXPECT_NEAR(hit.position.y, 0, 0.15f);
      EXPECT_EQ(hit.area, 0);
    }
  }
}

}  // namespace

namespace {

TEST_F(QueryTest, HotelRoomsOnEveryFloorAreReachable) {
  // Five storeys over many tiles: each floor spans several tile layers joined at tile borders.
  Build(navtest::HotelLevel(5));
  NavMeshPath path;
  for (int floor = 1; floor < 5; ++floor) {
    SCOPED_TRACE(floor);
    const float y = static_cast<float>(floor) * 3;
    ASSERT_TRUE(NavMesh::CalculatePath(*scene, {2, 0, 3}, {37, y, 17}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(path.corners.back().y, y, 0.15f);
  }
}

}  // namespace

/*
 * Casts rays and overlap spheres into small scenes built in code and compares the hits with
 * distances and normals worked out by hand. Most tests place their shapes and query at once,
 * without a physics step. Layer and activity changes show in the next query, but a changed
 * transform is picked up once per frame. A test that moves something after a query therefore has
 * to advance the frame count or call SyncTransforms first. Single rays give the nearest hit,
 * RaycastAll gives them by distance, and triggers are left out unless asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace {

using dw::Physics;
using dw::QueryTriggers;
using dw::RaycastHit;
using dw::Vec3;

class QueryTest : public dwtest::PhysicsScene {};

TEST_F(QueryTest, RayReportsTheNearestHitWithPointNormalAndDistance) {
  Block("Near", {-1, -1, 5}, {1, 1, 6});
  Block("Far", {-1, -1, 9}, {1, 1, 10});
  RaycastHit hit;
  // The direction has length 2 on purpose. The distance must still come out as 5 in world units,
  // not 2.5 multiples of the direction.
  ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 2}, Physics::kInfinity, hit));
  EXPECT_EQ(hit.object->Name(), "Near");
  EXPECT_EQ(hit.collider, hit.object->GetComponent<dw::BoxCollider>());
  EXPECT_NEAR(hit.distance, 5, 1e-3f);
  EXPECT_NEAR(glm::length(hit.point - Vec3(0, 0, 5)), 0, 1e-3f);
  EXPECT_NEAR(glm::length(hit.normal - Vec3(0, 0, -1)), 0, 1e-3f);
  // Length limits, and degenerate rays.
  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 4.9f, hit));
  // 4.9 and 5.1 bracket the face at z = 5. The lines after this one expect no hit, and no failure,
  // from a zero direction, a zero length and an endless ray into empty space.
  EXPECT_TRUE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 5.1f, hit));
  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 0}, 100, hit));
  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 0, hit));
  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 1, 0}, Physics::kInfinity, hit));

  // The hits come back sorted by distance, so they can be checked by index.
  const auto all = Physics::RaycastAll(scene, {0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].object->Name(), "Near");
  EXPECT_EQ(all[1].object->Name(), "Far");
  EXPECT_NEAR(all[1].distance, 9, 1e-3f);
}

// The nearest hit is not always the body whose bounds the ray enters first: a turned wall's
// bounds start long before its surface, and round shapes lie inside their corners.
TEST_F(QueryTest, NearestHitWinsOverBoundsEnteredEarlierAndEveryShapeIsListedInOrder) {
  // Turned 45 degrees, the half length of 10 and half thickness of 0.1 reach (10 + 0.1) x 0.707 =
  // 7.14 m along Z. That is why the bounds open at about 2.9, in front of everything else here.
  dw::SceneObject* wall = Box("TurnedWall", {0, 0, 10}, {0.2f, 2, 20});
  wall->GetTransform().SetEulerAngles({0, 45, 0});  // bounds from z ~2.9, surface at z ~9.86
  Block("Near", {-0.5f, -1, 6}, {0.5f, 1, 7});
  dw::SceneObject* ball = scene.CreateObject("Ball");
  ball->GetTransform().SetPosition({0, 0, 4.5f});
  ball->AddComponent<dw::SphereCollider>()->radius = 0.5f;
  dw::SceneObject* post = scene.CreateObject("Post");
  post->GetTransform().SetPosition({0.3f, 0, 20});
  auto* capsule = post->AddComponent<dw::CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 3;

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.object->Name(), "Ball");
  EXPECT_NEAR(hit.distance, 4, 1e-2f);
  // Takes the nearest shape away so that the next one must win, again against the wall's earlier
  // bounds. No frame passes in between, so the change has to show at once.
  ball->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.object->Name(), "Near");
  EXPECT_NEAR(hit.distance, 6, 1e-3f);
  ball->SetActive(true);

  // The ray meets the face at 45 degrees, so the half thickness of 0.1 becomes 0.1 x 1.414 along
  // the ray and the hit is at about 9.86.
  const float wallAt = 10 - 0.1f * std::sqrt(2.0f);
  // The post's axis is 0.3 to the side of the ray and its radius is 0.5, so the surface is
  // sqrt(0.25 - 0.09) = 0.4 before the axis, at 19.6. The normal there is (-0.6, 0, -0.8).
  const float postAt = 20 - std::sqrt(0.25f - 0.09f);
  struct Expect {
    const char* name;
    float distance;
    Vec3 normal;
  };
  const Expect expected[] = {{"Ball", 4, {0, 0, -1}},
                             {"Near", 6, {0, 0, -1}},
                             {"TurnedWall", wallAt, glm::normalize(Vec3(1, 0, -1))},
                             {"Post", postAt, glm::normalize(Vec3(-0.3f, 0, -std::sqrt(0.16f)))}};
  const auto all = Physics::RaycastAll(scene, {0, 0, 0}, {0, 0, 1}, 100);
  // Must stop on a mismatch, because the loop indexes expected with all's size.
  ASSERT_EQ(all.size(), std::size(expected));
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(all[i].object->Name(), expected[i].name);
    EXPECT_NEAR(all[i].distance, expected[i].distance, 1e-2f);
    EXPECT_NEAR(glm::length(all[i].normal - expected[i].normal), 0, 2e-2f);
  }
  // The same wall seen from the far side: the turned box's face still faces the ray.
  ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 30}, {0, 0, -1}, 100, hit));
  EXPECT_EQ(hit.object->Name(), "Post");
  // At x = -3 the ray misses the post and meets the wall's other long face at about z = 7.14, so
  // the expected normal is the opposite of the one above.
  ASSERT_TRUE(Physics::Raycast(scene, {-3, 0, 14}, {0, 0, -1}, 100, hit));
  EXPECT_EQ(hit.object->Name(), "TurnedWall");
  EXPECT_NEAR(glm::length(hit.normal - glm::normalize(Vec3(-1, 0, 1))), 0, 1e-3f);
}

TEST_F(QueryTest, LayerMasksAndTheTriggerDefault) {
  dw::SceneObject* wall = Block("Wall", {-1, -1, 8}, {1, 1, 9});
  dw::SceneObject* ghost = Box("Zone", {0, 0, 4}, {2, 2, 1}, true);
  dw::SceneObject* ignored = Block("Ignored", {-1, -1, 2}, {1, 1, 3});
  ignored->SetLayer(dw::Layers::NameToLayer("Ignore Raycast"));
  wall->SetLayer(dw::Layers::NameToLayer("Items"));
  struct Case {
    const char* what;
    std::uint32_t mask;
    QueryTriggers triggers;
    const char* first;  // nullptr: no hit
  };
  // Along the ray come Ignored (z = 2), the trigger Zone (3.5) and Wall (8). Each row's mask and
  // trigger setting decide which of them is the first to count.
  const Case cases[] = {
      {"defaults skip Ignore Raycast and triggers", dw::Layers::kDefaultRaycast, QueryTriggers::Ignore, "Wall"},
      {"triggers when asked", dw::Layers::kDefaultRaycast, QueryTriggers::Collide, "Zone"},
      {"every layer", dw::Layers::kAll, QueryTriggers::Ignore, "Ignored"},
      {"only Items", dw::Layers::GetMask({"Items"}), QueryTriggers::Collide, "Wall"},
      {"nothing on the mask", dw::Layers::GetMask({"Player"}), QueryTriggers::Collide, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RaycastHit hit;
    const bool any = Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 100, hit, k.mask, k.triggers);
    ASSERT_EQ(any, k.first != nullptr);
    if (any) {
      EXPECT_EQ(hit.object->Name(), k.first);
    }
  }
  // The object's layer is read at query time.
  wall->SetLayer(0);
  // Nothing is left on Items after this, and the query below must see that within the same frame.
  ghost->SetLayer(0);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 100, hit, dw::Layers::GetMask({"Items"})));
}

TEST_F(QueryTest, RayFromInsideABodyIgnoresItButSeesWhatIsBeyond) {
  // A sight ray from an eye inside the character's own capsule, towards a wall.
  Floor();
  // The capsule spans y 0.1 to 1.9 with radius 0.4, so an eye at y = 1.5 on its axis starts inside
  // it.
  auto* watcher = Character({0, 0.1f, 0}, "Watcher");
  Block("Wall", {-2, 0, 6}, {2, 3, 6.5f});
  auto* target = Character({0, 0.1f, 10}, "Target");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(scene, {0, 1.5f, 0}, {0, 0, 1}, 40, hit));
  EXPECT_EQ(hit.object->Name(), "Wall") << "the wall blocks the view";
  EXPECT_NEAR(hit.distance, 6, 1e-3f);
  // Sloping down, the ray leaves through another part of the watcher's own capsule. It reaches the
  // floor at z = 5, before the wall, so there is something to hit that is not the watcher.
  ASSERT_TRUE(Physics::Raycast(scene, {0, 1.5f, 0}, {0, -0.3f, 1}, 40, hit));
  EXPECT_NE(hit.object, &watcher->Object());
  // Without the wall the target's controller is hit (rays see controllers on their layer).
  scene.Find("Wall")->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(scene, {0, 1.5f, 0}, {0, 0, 1}, 40, hit));
  EXPECT_EQ(hit.collider, target);
  EXPECT_TRUE(hit.object->CompareTag("Player"));
  // The ray's height of 1.5 is where the capsule's straight part ends, so the full radius still
  // applies and the hit is at 9.6.
  EXPECT_NEAR(hit.distance, 10 - target->radius, 1e-2f);
}

TEST_F(QueryTest, QueriesSeeObjectsMovedByCodeInTheSameFrame) {
  dw::SceneObject* door = Block("Door", {-1, 0, 4}, {1, 2, 4.2f});
  Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(scene, {0, 1, 0}, {0, 0, 1}, 10, hit));
  // Swing it open: turned 90 degrees about its hinge side, in a new frame.
  ++dw::Time::frameCount;
  // The turned door now covers x 1.0 to 1.2, clear of the ray at x = 0.
  door->GetTransform().SetPosition({1.1f, 1, 5});
  door->GetTransform().SetEulerAngles({0, 90, 0});
  EXPECT_FALSE(Physics::Raycast(scene, {0, 1, 0}, {0, 0, 1}, 10, hit));
  // Within a frame, SyncTransforms makes a move visible at once.
  door->GetTransform().SetPosition({0, 1, 4});
  // The query just above has already taken in this frame's transforms, so this one still finds the
  // door at x = 1.1.
  EXPECT_FALSE(Physics::Raycast(scene, {0, 1, 0}, {0, 0, 1}, 10, hit)) << "same frame, not synced";
  scene.System<dw::PhysicsSystem>().SyncTransforms();
  EXPECT_TRUE(Physics::Raycast(scene, {0, 1, 0}, {0, 0, 1}, 10, hit));
}

TEST_F(QueryTest, ScaleRotationAndCentreShapeTheCollider) {
  dw::SceneObject* o = scene.CreateObject("Scaled");
  o->GetTransform().SetPosition({0, 0, 10});
  o->GetTransform().SetLocalScale({2, 2, 2});
  o->GetTransform().SetEulerAngles({0, 45, 0});
  auto* box = o->AddComponent<dw::BoxCollider>();
  box->size = {1, 1, 1};
  box->center = {0, 1, 0};  // 2 m up after scaling
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 100, hit)) << "the box sits 1..3 m up";
  // At y = 2 the ray passes through the middle of the box. Half the diagonal of a 2 m square is
  // 1.414, which puts the corner at 8.586.
  ASSERT_TRUE(Physics::Raycast(scene, {0, 2, 0}, {0, 0, 1}, 100, hit));
  // A 2 m cube turned 45 degrees: its corner points at the ray.
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-3f);
  const dw::BoundingBox b = box->Bounds();
  EXPECT_NEAR(glm::length(b.center - Vec3(0, 2, 10)), 0, 1e-3f);
  EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(b.extents.y, 1, 1e-3f);
  // A disabled collider reports empty bounds, so callers must not take them for a place in the
  // world.
  box->SetEnabled(false);
  EXPECT_EQ(box->Bounds().extents, Vec3(0));
}

TEST_F(QueryTest, MeshCollidersAreHitFromBothSides) {
  dw::SceneObject* o = scene.CreateObject("Sheet");
  o->GetTransform().SetPosition({0, 0, 5});
  dw::MeshData quad;
  quad.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  // Both triangles wind to face +Z, so the pass with side -1 comes from behind. The rays also run
  // through the diagonal the two triangles share.
  quad.indices = {0, 1, 2, 0, 2, 3};
  o->AddComponent<dw::MeshCollider>()->SetMesh(quad);
  for (float side : {-1.0f, 1.0f}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, {0, 0, 5 + 3 * side}, {0, 0, -side}, 10, hit)) << side;
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
    EXPECT_NEAR(hit.normal.z, side, 1e-3f) << "normal faces the ray";
  }
}

TEST_F(QueryTest, OverlapSphereFindsWhatItTouchesOnTheMask) {
  Block("Near", {0.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f});
  Block("Far", {3, -0.5f, -0.5f}, {4, 0.5f, 0.5f});
  dw::SceneObject* item = Box("Item", {0, 0.8f, 0}, {0.2f, 0.2f, 0.2f});
  item->SetLayer(dw::Layers::NameToLayer("Items"));
  Box("Zone", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
  auto names = [](const std::vector<dw::Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->Object().Name());
    return out;
  };
  using Names = std::vector<std::string>;
  // The comparison fixes the order too: here it is the order of creation, not of distance, as
  // Zone, which holds the sphere's centre, comes last when triggers are included.
  EXPECT_EQ(names(Physics::OverlapSphere(scene, {0, 0, 0}, 1)), (Names{"Near", "Item"}));
  EXPECT_EQ(names(Physics::OverlapSphere(scene, {0, 0, 0}, 1, dw::Layers::GetMask({"Items"}))), (Names{"Item"}));
  EXPECT_EQ(names(Physics::OverlapSphere(scene, {0, 0, 0}, 1, dw::Layers::kAll, QueryTriggers::Collide)),
            (Names{"Near", "Item", "Zone"}));
  // Near starts at 0.5 and Item at 0.7, both out of reach of 0.4. Zone does overlap, but it is a
  // trigger and skipped by default.
  EXPECT_TRUE(Physics::OverlapSphere(scene, {0, 0, 0}, 0.4f).empty());
}

}  // namespace

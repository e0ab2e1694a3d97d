/*
 * Exercises the character controller against boxes and other characters: falling, walking,
 * sliding, steps, slopes, ceilings and overlaps. A test lays out geometry, places a character and
 * moves it in fixed steps, either with Walk or by pairing Step with Move. It then compares the
 * feet position, collision flags and grounded state with limits worked out from the geometry, the
 * body's radius and its skin width. Move takes a displacement for one step, so speeds are
 * multiplied by the step length.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace {

using dw::CollisionFlags;
using dw::Has;
using dw::Vec3;

class ControllerTest : public dwtest::PhysicsScene {};

TEST_F(ControllerTest, FallsWhenMovedDownAndRestsGroundedOnTheFloor) {
  Floor();
  auto* c = Character({0, 3, 0});
  Step();
  // No Move has been made yet, and the body is well above the floor.
  EXPECT_FALSE(c->IsGrounded());
  // Sinking at 6.81 m/s, the 3 m drop takes about 0.44 s.
  int airborne = 0;
  for (int i = 0; i < 100; ++i) {
    Step();
    c->Move({0, -6.81f * kDt, 0});
    if (!c->IsGrounded()) ++airborne;
  }
  // 0.44 s in 22 steps makes a step of about 0.02 s; the margin of 2 allows for the skin gap and
  // for where the landing falls within a step.
  EXPECT_NEAR(airborne, 22, 2);
  EXPECT_TRUE(c->IsGrounded());
  EXPECT_TRUE(Has(c->Flags(), CollisionFlags::Below));
  // Feet rest on the floor with the skin gap, and stay there.
  EXPECT_NEAR(Feet(*c).y, c->skinWidth, 0.03f);
  EXPECT_NEAR(Feet(*c).x, 0, 1e-4f);
  EXPECT_NEAR(Feet(*c).z, 0, 1e-4f);
}

TEST_F(ControllerTest, WalksTheFullDistanceOnOpenFloor) {
  Floor();
  auto* c = Character({0, 0.1f, 0});
  const auto flags = Walk(*c, {0, 0, 3}, 2);
  EXPECT_FALSE(Has(flags, CollisionFlags::Sides));
  // 3 m/s for 2 s is 6 m.
  EXPECT_NEAR(Feet(*c).z, 6, 0.07f);
  EXPECT_NEAR(Feet(*c).y, c->skinWidth, 0.03f);
  EXPECT_TRUE(c->IsGrounded());
}

TEST_F(ControllerTest, SlidesAlongAWallWhenPushedDiagonally) {
  Floor();
  Block("Wall", {1, 0, -10}, {1.3f, 3, 10});
  auto* c = Character({0, 0.1f, 0});
  // Diagonal push into the wall at x = 1: the X part is stopped, the Z part goes on.
  const auto flags = Walk(*c, {2.1213f, 0, 2.1213f}, 2);
  EXPECT_TRUE(Has(flags, CollisionFlags::Sides));
  EXPECT_LE(Feet(*c).x, 1 - c->radius + 1e-3f);
  // With the line above, this puts the body's side close against the wall: not inside it, and
  // short of it by no more than the skin and 0.02 m.
  EXPECT_GT(Feet(*c).x, 1 - c->radius - c->skinWidth - 0.02f);
  // The push is 3 m/s split evenly over X and Z, so free sliding would cover about 4.2 m in 2 s.
  EXPECT_GT(Feet(*c).z, 3.5f) << "slides on instead of sticking to the wall";
}

TEST_F(ControllerTest, PassesTheDoorGapButNotTheWallBesideIt) {
  Corridor();
  struct Case {
    float x;
    bool passes;
  };
  // Starting at z 8, 1.5 s at 3 m/s would end at 12.5. The walker in the gap has to get past 11.5,
  // while the other two must stop a radius short of the wall at z 10.
  for (const Case& k : {Case{0, true}, Case{-1.05f, false}, Case{1.05f, false}}) {
    SCOPED_TRACE(k.x);
    auto* c = Character({k.x, 0.1f, 8}, "Walker" + std::to_string(k.x));
    Walk(*c, {0, 0, 3}, 1.5f);
    if (k.passes) {
      EXPECT_GT(Feet(*c).z, 11.5f);
    } else {
      EXPECT_LT(Feet(*c).z, 10 - c->radius + 1e-3f);
      EXPECT_TRUE(Has(c->Flags(), CollisionFlags::Sides));
    }
    c->SetEnabled(false);  // out of the way of the next walker
  }
}

TEST_F(ControllerTest, ClimbsTheStairsToTheFirstFloor) {
  TwoFloorBuilding();
  auto* c = Character({0, 0.1f, 0});
  Walk(*c, {0, 0, 2.5f}, 4);
  // Reaching z 8 alone could also be done at ground level, so the height is checked against the
  // storey as well.
  EXPECT_GT(Feet(*c).z, 8);
  EXPECT_NEAR(Feet(*c).y, kStoreyHeight + c->skinWidth, 0.05f);
  EXPECT_TRUE(c->IsGrounded());
}

TEST_F(ControllerTest, LedgeHigherThanTheStepOffsetBlocks) {
  Floor();
  Block("Ledge", {-5, 0, 2}, {5, 0.45f, 6});
  auto* c = Character({0, 0.1f, 0});
  const auto flags = Walk(*c, {0, 0, 3}, 2);
  EXPECT_TRUE(Has(flags, CollisionFlags::Sides));
  EXPECT_LT(Feet(*c).z, 2 - c->radius + 0.01f);
  // On top of the ledge the feet would be near 0.45, so this rules out a climb that the z check
  // alone might miss.
  EXPECT_LT(Feet(*c).y, 0.2f);
}

TEST_F(ControllerTest, SlopesAreWalkableUpToTheSlopeLimit) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case& k : {Case{25, true}, Case{60, false}}) {
    SCOPED_TRACE(k.degrees);
    dw::Scene::SetActive(nullptr);
    // Each angle gets its own scene, so the two ramps do not stand in each other's way.
    dw::Scene local("slope");
    dw::Scene::SetActive(&local);
    // A long plank tilted about X, rising towards +Z, its lower edge buried in the floor.
    const float rad = glm::radians(k.degrees);
    dw::SceneObject* ground = local.CreateObject("Floor");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<dw::BoxCollider>()->size = {40, 1, 40};
    dw::SceneObject* ramp = local.CreateObject("Ramp");
    // Half the plank's length is 5, so this centre puts its lower end at z 2 and y -0.25, below
    // the floor's top at 0. The walker then meets a slope and not an edge that it would have to
    // step over.
    ramp->GetTransform().SetPosition({0, std::sin(rad) * 5 - 0.25f, 2 + std::cos(rad) * 5});
    // A negative turn about X lifts the +Z end.
    ramp->GetTransform().SetEulerAngles({-k.degrees, 0, 0});
    ramp->AddComponent<dw::BoxCollider>()->size = {4, 0.5f, 10};
    dw::SceneObject* o = local.CreateObject("Walker");
    o->GetTransform().SetPosition({0, 0.1f, 0});
    auto* c = o->AddComponent<dw::CharacterController>();
    c->radius = 0.4f;
    c->height = 1.8f;
    c->center = {0, 0.9f, 0};
    for (int i = 0; i < 100; ++i) {
      // The clock and the fixed updates are advanced by hand here because the walker lives in the
      // local scene, not in the fixture's.
      dw::Time::time += kDt;
      dw::Time::deltaTime = kDt;
      ++dw::Time::frameCount;
      local.RunFixedUpdates();
      c->Move(Vec3(0, -6.81f, 3) * kDt);
    }
    if (k.climbs)
      EXPECT_GT(c->GetTransform().Position().y, 1.2f);
    else
      EXPECT_LT(c->GetTransform().Position().y, 0.6f);
    // Must come before the end of the loop body, where local is destroyed, so that the active
    // scene does not point at a dead one.
    dw::Scene::SetActive(&scene);
  }
}

TEST_F(ControllerTest, LowCeilingStopsARiseAndBlocksTheWayIn) {
  LowCeiling();
  // Rising under the slab: Above, the head stays under the underside.
  auto* under = Character({0, 0.1f, 5}, "Under", 0.3f, 1.2f);
  Step();
  under->Move({0, -0.05f, 0});
  CollisionFlags flags = CollisionFlags::None;
  // Up to 2 m of rise in 20 steps; the flags kept are those of the last move, when the head is
  // already against the slab.
  for (int i = 0; i < 20; ++i) {
    Step();
    flags = under->Move({0, 0.1f, 0});
  }
  EXPECT_TRUE(Has(flags, CollisionFlags::Above));
  EXPECT_LE(Feet(*under).y + under->height, kLowCeiling + 1e-3f);
  // The lower limit proves that the body did rise to the slab and was not merely held down.
  EXPECT_GT(Feet(*under).y + under->height, kLowCeiling - under->skinWidth - 0.03f);

  // Walking towards the slab with a body taller than the gap: stopped at its edge.
  auto* tall = Character({-3, 0.1f, 0}, "Tall");
  Walk(*tall, {0, 0, 3}, 2);
  // From z -3, 6 m of free walking would bring the centre to z 3; it must be held about a radius
  // before that.
  EXPECT_LT(Feet(*tall).z, 3 - tall->radius + 0.01f);
  EXPECT_TRUE(Has(tall->Flags(), CollisionFlags::Sides));
  EXPECT_TRUE(tall->IsGrounded());
}

TEST_F(ControllerTest, NeverLeavesAClosedRoom) {
  ClosedRoom();
  auto* c = Character({0, 0.1f, 0});
  for (const Vec3& dir : {Vec3(1, 0, 0), Vec3(-1, 0, 0.3f), Vec3(0.2f, 0, 1), Vec3(-0.7f, 0, -0.7f)}) {
    SCOPED_TRACE(dir.x);
    // 8 m/s for 1.5 s is 12 m, twice the room's width, so each direction ends pressed against a
    // wall or in a corner.
    Walk(*c, glm::normalize(dir) * 8.0f, 1.5f);
    const Vec3 p = Feet(*c);
    EXPECT_LT(std::abs(p.x), 3 - c->radius + 1e-3f);
    EXPECT_LT(std::abs(p.z), 3 - c->radius + 1e-3f);
    EXPECT_GT(p.y, 0);
  }
  // Jumping into the ceiling is stopped too.
  for (int i = 0; i < 30; ++i) {
    Step();
    c->Move({0, 0.2f, 0});
  }
  EXPECT_LE(Feet(*c).y + c->height, 3 + 1e-3f);
  EXPECT_TRUE(Has(c->Flags(), CollisionFlags::Above));
}

TEST_F(ControllerTest, DisabledControllerCanBePlacedAndIsOutOfTheWorld) {
  Floor();
  auto* c = Character({0, 0.1f, 0});
  auto* other = Character({0, 0.1f, 3}, "Other");
  c->SetEnabled(false);
  // A disabled controller ignores the move: no flags come back and the position is exactly as it
  // was.
  EXPECT_EQ(c->Move({0, 0, 1}), CollisionFlags::None);
  EXPECT_EQ(Feet(*c), Vec3(0, 0.1f, 0));
  // While disabled it blocks nobody.
  Walk(*other, {0, 0, -3}, 1.5f);
  // The other walker comes from z 3 and has to pass through the place at z 0 where the disabled
  // one stands.
  EXPECT_LT(Feet(*other).z, -0.5f);
  // Placed directly, then enabled: moves on from the new place.
  c->GetTransform().SetPosition({5, 0.1f, 5});
  c->SetEnabled(true);
  Walk(*c, {3, 0, 0}, 0.5f);
  // 5 plus 1.5 m of walking, with no trace of the old position.
  EXPECT_NEAR(Feet(*c).x, 6.5f, 0.07f);
  EXPECT_NEAR(Feet(*c).z, 5, 1e-3f);
}

TEST_F(ControllerTest, IgnoresCollidersItCarriesButNotOtherCharacters) {
  Floor();
  auto* c = Character({0, 0.1f, 0});
  // A solid item held in front of the body, as a child object.
  dw::SceneObject* held = scene.CreateObject("Held", &c->GetTransform());
  // The item reaches from 0.45 to 0.75 m ahead of the centre, right in the way of a forward move
  // if it were not ignored.
  held->GetTransform().SetLocalPosition({0, 1, 0.6f});
  held->AddComponent<dw::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
  Walk(*c, {0, 0, 3}, 1);
  EXPECT_NEAR(Feet(*c).z, 3, 0.07f);

  auto* blocker = Character({0, 0.1f, 5}, "Blocker");
  Walk(*c, {0, 0, 3}, 1);
  // From z 3 the walk would reach 6. Both bodies have the same radius, so they touch when their
  // centres are two radii apart.
  EXPECT_LT(Feet(*c).z, Feet(*blocker).z - 2 * c->radius + 1e-3f);
}

TEST_F(ControllerTest, GetsOutOfGeometryItWasPlacedInto) {
  Floor();
  Block("Crate", {-0.5f, 0, 0.2f}, {0.5f, 1, 1.2f});
  auto* c = Character({0, 0.1f, 0});  // the capsule overlaps the crate's front by 0.2 m
  // With no walking speed, a shift in z can only come from resolving the overlap.
  Walk(*c, {0, 0, 0}, 0.2f);
  EXPECT_LT(Feet(*c).z, 0.2f - c->radius + 1e-3f);
  EXPECT_TRUE(c->IsGrounded());
}

TEST_F(ControllerTest, SameRunGivesTheSamePositions) {
  // Each run resets the clock and builds its own scene, so nothing is carried over from the run
  // before.
  auto run = [] {
    dw::Time::Reset();
    dw::Scene s("determinism");
    auto box = [&](Vec3 c, Vec3 size) {
      dw::SceneObject* o = s.CreateObject("Box");
      o->GetTransform().SetPosition(c);
      o->AddComponent<dw::BoxCollider>()->size = size;
    };
    box({0, -0.5f, 0}, {40, 1, 40});
    // Boxes of growing height at rising positions give the walkers edges and gaps to deal with.
    for (int i = 0; i < 6; ++i) box({static_cast<float>(i) - 3, 0.3f * i, 4 + i * 0.5f}, {1, 0.6f * i + 0.2f, 1});
    std::vector<dw::CharacterController*> walkers;
    for (int i = 0; i < 4; ++i) {
      dw::SceneObject* o = s.CreateObject("W");
      o->GetTransform().SetPosition({static_cast<float>(i) - 2, 0.1f, 0});
      auto* c = o->AddComponent<dw::CharacterController>();
      c->center = {0, 1, 0};
      walkers.push_back(c);
    }
    std::vector<Vec3> out;
    for (int step = 0; step < 200; ++step) {
      dw::Time::time += 0.02f;
      ++dw::Time::frameCount;
      s.RunFixedUpdates();
      // The index shifts the phase of the sideways sway, so the walkers move differently and can
      // get in one another's way.
      for (size_t i = 0; i < walkers.size(); ++i)
        walkers[i]->Move(Vec3(std::sin(step * 0.05f + i), -6.81f, 2.5f) * 0.02f);
    }
    for (auto* w : walkers) out.push_back(w->GetTransform().Position());
    return out;
  };
  // Exact equality is intended: a tolerance would hide small differences between the runs.
  EXPECT_EQ(run(), run());
}

}  // namespace

/*
 * Lets crates and a barrel fall, be pushed, freeze and teleport, and reads the outcome back from
 * their transforms. Settings and positions are changed between calls to Step, and the next step
 * has to take them up. One step is 0.02 s, so Step(200) gives a body 4 s to settle. The floor's
 * top is y = 0, so a default crate rests with its centre at 0.25.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace {

using dw::Vec3;

class RigidbodyTest : public dwtest::PhysicsScene {
 protected:
  dw::Rigidbody* Crate(const Vec3& at, float size = 0.5f) {
    dw::SceneObject* o = Box("Crate", at, {size, size, size});
    return o->AddComponent<dw::Rigidbody>();
  }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndComesToRestOnTheFloor) {
  Floor();
  auto* rb = Crate({0, 5, 0});
  Step(25);  // 0.5 s of free fall: about 1.2 m
  // The formula gives 3.77; the tolerance leaves room for the error of moving in discrete steps.
  EXPECT_NEAR(rb->GetTransform().Position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_LT(rb->Velocity().y, -4);
  Step(300);
  EXPECT_NEAR(rb->GetTransform().Position().y, 0.25f, 0.02f);
  EXPECT_LT(glm::length(rb->Velocity()), 0.05f);
  EXPECT_NEAR(rb->GetTransform().Position().x, 0, 0.01f);
}

TEST_F(RigidbodyTest, KinematicFollowsItsTransformAndPushesDynamicBodies) {
  Floor();
  auto* pusher = Crate({-2, 0.5f, 0}, 1);
  pusher->isKinematic = true;
  auto* crate = Crate({0, 0.25f, 0});
  Step(10);
  EXPECT_NEAR(pusher->GetTransform().Position().y, 0.5f, 1e-5f) << "no gravity on kinematic bodies";
  for (int i = 0; i < 50; ++i) {
    // Moved through the transform in steps of 5 cm, which is 2.5 m/s. After 50 steps the pusher's
    // front face is at x = 1, past where the crate stood.
    pusher->GetTransform().Translate({0.05f, 0, 0});
    Step();
  }
  EXPECT_NEAR(pusher->GetTransform().Position().x, 0.5f, 1e-4f);
  EXPECT_GT(crate->GetTransform().Position().x, 0.9f) << "shoved ahead of the pusher";
}

TEST_F(RigidbodyTest, SettingsChangeAtRunTime) {
  Floor();
  auto* rb = Crate({0, 5, 0});
  rb->useGravity = false;
  Step(20);
  EXPECT_NEAR(rb->GetTransform().Position().y, 5, 1e-4f);
  rb->useGravity = true;
  Step(20);
  EXPECT_LT(rb->GetTransform().Position().y, 4.5f);
  // Frozen in place in mid-air, as a dropped item that lands in a zone.
  rb->isKinematic = true;
  const Vec3 held = rb->GetTransform().Position();
  Step(20);
  EXPECT_EQ(rb->GetTransform().Position(), held);
  // A frozen body gives up its falling speed, so it later starts again from rest.
  EXPECT_EQ(rb->Velocity(), Vec3(0));
  rb->isKinematic = false;
  Step(200);
  EXPECT_NEAR(rb->GetTransform().Position().y, 0.25f, 0.02f);
}

TEST_F(RigidbodyTest, PlacingTheObjectTeleportsTheBody) {
  Floor();
  auto* rb = Crate({0, 0.25f, 0});
  Step(50);
  rb->GetTransform().SetPosition({5, 3, 5});
  rb->SetVelocity({0, 0, 0});
  Step();
  EXPECT_NEAR(rb->GetTransform().Position().x, 5, 1e-4f);
  // One step of gravity moves it only about 4 mm, so a lower value means the placement was not
  // taken over.
  EXPECT_GT(rb->GetTransform().Position().y, 2.9f);
  Step(200);
  EXPECT_NEAR(rb->GetTransform().Position().y, 0.25f, 0.02f);
}

TEST_F(RigidbodyTest, BodyShapeComesFromItsCollidersAndRaysFindThem) {
  Floor();
  dw::SceneObject* o = scene.CreateObject("Barrel");
  o->GetTransform().SetPosition({0, 3, 0});
  auto* rb = o->AddComponent<dw::Rigidbody>();  // before the collider: it joins later
  auto* shape = o->AddComponent<dw::CapsuleCollider>();
  shape->radius = 0.3f;
  shape->height = 1.2f;
  shape->center = {0, 0.6f, 0};
  EXPECT_EQ(shape->AttachedRigidbody(), rb);
  Step(200);
  // The object's origin is at the barrel's lower end: near y = 0 when it stands, near 0.3 when it
  // lies.
  EXPECT_LT(o->GetTransform().Position().y, 1.0f) << "it fell and lies or stands on the floor";
  EXPECT_GT(shape->Bounds().Min().y, -0.02f) << "not through the floor";
  dw::RaycastHit hit;
  // Follows the barrel to wherever it rolled, so that both rays start right above it.
  const Vec3 c = shape->Bounds().center;
  ASSERT_TRUE(dw::Physics::Raycast(scene, c + Vec3(0, 5, 0), {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, shape);
  EXPECT_EQ(hit.object, o);
  // Taking the body away leaves a static collider where it lies.
  const Vec3 rest = o->GetTransform().Position();
  rb->SetEnabled(false);
  Step(20);
  EXPECT_EQ(o->GetTransform().Position(), rest);
  ASSERT_TRUE(dw::Physics::Raycast(scene, c + Vec3(0, 5, 0), {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, shape);
}

TEST_F(RigidbodyTest, ControllerWalksIntoABodyAndStops) {
  Floor();
  auto* crate = Crate({0, 0.5f, 3}, 1);
  crate->mass = 500;
  auto* c = Character({0, 0.1f, 0});
  Walk(*c, {0, 0, 3}, 1.5f);
  // The crate's near face is at z = 2.5, so the walker's centre has to stop near 2.1; unhindered
  // it would reach 4.5.
  EXPECT_LT(Feet(*c).z, 2.5f - c->radius + 1e-2f);
}

}  // namespace

/*
 * Drives the player controller with scripted stick, keyboard, mouse and jump-button input and
 * measures where the body ends up. Tests build a scene with Floor and Player, add obstacles with
 * Block, run frames, and compare Feet() with what the skin's _Speed and _Jump predict. Keys and
 * mouse moves are scheduled slightly ahead of dw::Time::time, so frames have to run before they
 * take effect.
 */
#include <gtest/gtest.h>

#include "engine/ui/joystick.h"
#include "game/player/interactableObject.h"
#include "player_fixture.h"

namespace {

using dw::Vec3;
using duskwell::ButtobJump;
using duskwell::StaticS;

class ControllerTest : public dwtest::PlayerScene {};

// Counts E actions on the object it sits on.
class CountingInteractable : public duskwell::interactableObject {
 public:
  int actions = 0;
  void _Action() override { ++actions; }
};

TEST_F(ControllerTest, AnyJoystickDeflectionWalksAtTheSkinsFullSpeed) {
  Floor();
  Player();
  auto* stick = scene.CreateObject("MoveStick")->AddComponent<dw::FixedJoystick>();
  Run(0.3f);
  const float speed = upgrades->_Speed;
  ASSERT_GT(speed, 0);
  // The press is at y = 100 and the drag goes up to 87.5, 75 and 50. One second of walking must
  // cover the same distance for the three, so deflection gives direction and not speed.
  for (float deflection : {0.25f, 0.5f, 1.0f}) {
    SCOPED_TRACE(deflection);
    stick->OnPointerDown({1, {100, 100}, {0, 0}, {100, 100}});
    stick->OnDrag({1, {100, 100 - 50 * deflection}, {0, 0}, {100, 100}});
    const Vec3 before = Feet();
    Run(1.0f);
    stick->OnPointerUp({1, {100, 100}, {0, 0}, {100, 100}});
    EXPECT_NEAR(Feet().z - before.z, speed, 0.15f);
    EXPECT_NEAR(Feet().x - before.x, 0, 0.02f);
  }
}

TEST_F(ControllerTest, DeadPlayerIgnoresTheStickAndReleasesIt) {
  Floor();
  Player();
  auto* stick = scene.CreateObject("MoveStick")->AddComponent<dw::FixedJoystick>();
  Run(0.3f);
  StaticS::_StatePlayer = "dead";
  stick->OnPointerDown({1, {100, 100}, {0, 0}, {100, 100}});
  stick->OnDrag({1, {100, 50}, {0, 0}, {100, 100}});
  const Vec3 before = Feet();
  Run(0.5f);
  EXPECT_NEAR(glm::distance(Feet(), before), 0, 0.02f);
  // No OnPointerUp was sent, so the release has to come from the game's own handling of the dead
  // state.
  EXPECT_FALSE(stick->Pressed());
}

TEST_F(ControllerTest, KeysWalkInTheirDirectionsOnDesktop) {
  Floor();
  Player({0, 0.1f, 0}, "desktop");
  Run(0.3f);
  struct Case {
    const char* key;
    Vec3 direction;
  };
  for (const Case& c : {Case{"w", {0, 0, 1}}, Case{"s", {0, 0, -1}}, Case{"d", {1, 0, 0}}, Case{"a", {-1, 0, 0}}}) {
    SCOPED_TRACE(c.key);
    const Vec3 before = Feet();
    // The key goes down 0.05 s from now and stays down for 0.5 s. Running 0.8 s leaves about a
    // quarter second for the walk to stop, so the distance is _Speed times 0.5.
    script.HoldKey(dw::Time::time + 0.05f, c.key, 0.5f);
    Run(0.8f);
    const Vec3 moved = Feet() - before;
    EXPECT_NEAR(glm::dot(moved, c.direction), upgrades->_Speed * 0.5f, 0.2f);
    // Subtracting the part along the direction leaves the sideways and vertical drift. For W, a
    // move of (0.02, 0, 2) has dot 2 and leaves (0.02, 0, 0), length 0.02, which passes.
    EXPECT_NEAR(glm::length(moved - c.direction * glm::dot(moved, c.direction)), 0, 0.05f);
  }
  // Keys held while paused neither start nor stop a walk.
  StaticS::_GamePause = true;
  script.PressKey(dw::Time::time + 0.05f, "w");
  const Vec3 before = Feet();
  Run(0.3f);
  EXPECT_EQ(player->StateW, 0);
  EXPECT_NEAR(glm::distance(Feet(), before), 0, 0.02f);
}

TEST_F(ControllerTest, MouseTurnsTheBodyAndPitchStopsAtEighty) {
  Floor();
  Player({0, 0.1f, 0}, "desktop");
  dw::Input::SetCursorLocked(true);  // as the controls layer does; a free pointer does not look
  Run(0.2f);
  // 300 px right at sensitivity 1 is 90 degrees of yaw; W then walks towards +X.
  script.MoveMouse(dw::Time::time + 0.01f, {300, 0});
  Run(0.5f);
  EXPECT_NEAR(player->bodyRotationX, 90, 1e-3f);
  EXPECT_NEAR(player->GetTransform().Forward().x, 1, 0.01f);
  script.HoldKey(dw::Time::time + 0.01f, "w", 0.5f);
  const Vec3 before = Feet();
  Run(0.7f);
  EXPECT_GT(Feet().x - before.x, 1.5f);

  struct Case {
    float mouseY;  // screen pixels, y down
    float pitch;
  };
  // The cases build on each other, at 0.3 degrees per pixel. 2000 px up would add 600 degrees and
  // stops at 80; 4000 px down stops at -80; 100 px up adds 30 and gives -50. The last case fails
  // if the excess beyond a limit is stored, so the order matters.
  for (const Case& c : {Case{-2000, 80}, Case{4000, -80}, Case{-100, -50}}) {
    SCOPED_TRACE(c.mouseY);
    script.MoveMouse(dw::Time::time + 0.01f, {0, c.mouseY});
    Run(0.5f);
    EXPECT_FLOAT_EQ(player->camRotationY, c.pitch);
    // Positive pitch looks up: the camera's forward rises.
    EXPECT_NEAR(camera->GetTransform().Forward().y, std::sin(glm::radians(c.pitch)), 0.01f);
  }
}

TEST_F(ControllerTest, JumpReachesTheSkinsHeightAndALowCeilingEndsIt) {
  Floor();
  Block("LowSlab", {-5, 2.1f, 4}, {5, 2.4f, 10});
  Player();
  Run(0.3f);
  const float ground = Feet().y;
  ButtobJump::instance->_Click();
  const float open = PeakOver(1.5f) - ground;
  EXPECT_NEAR(open, upgrades->_Jump, 0.12f);
  EXPECT_FALSE(player->isJumping);
  EXPECT_NEAR(Feet().y, ground, 0.03f) << "back on the floor";

  // Under the slab the head stops the rise well below the skin's height, and the fall starts.
  player->_SetPosition({0, 0.1f, 6});
  Run(0.3f);
  ButtobJump::instance->_Click();
  const float capped = PeakOver(1.5f) - Feet().y;
  // The rise is limited to the gap above the head: underside 2.1 minus body height 1.8 is 0.3,
  // plus 0.02 of tolerance.
  EXPECT_LT(capped, 2.1f - 1.8f + 0.02f);
  EXPECT_LT(capped, upgrades->_Jump - 0.5f);
  EXPECT_FALSE(player->isJumping);
}

TEST_F(ControllerTest, JumpPressesInTheAirOrTooSoonAreDropped) {
  Floor();
  Player({0, 3, 0});
  Run(0.2f);
  ASSERT_FALSE(body->IsGrounded());
  const float pressedAt = Feet().y;
  ButtobJump::instance->_Click();
  EXPECT_LE(PeakOver(1.0f), pressedAt + 1e-4f) << "no rise from a press in the air";
  ASSERT_TRUE(body->IsGrounded());
  EXPECT_FALSE(ButtobJump::instance->_clickJump);
  EXPECT_LT(PeakOver(0.8f), 0.2f) << "the press made in the air did not carry over to the landing";

  // The repeat guard: a press within 0.1 s of the last accepted one is ignored.
  ButtobJump* button = ButtobJump::instance.Get();
  struct Case {
    float after;
    bool accepted;
  };
  for (const Case& c : {Case{0.05f, false}, Case{0.099f, false}, Case{0.101f, true}}) {
    SCOPED_TRACE(c.after);
    // Moves the last accepted press into the past instead of running frames. The flag is cleared
    // by hand so that a leftover true cannot pass for an accepted press.
    button->_timeInterval = dw::Time::time - c.after;
    button->_clickJump = false;
    button->_Click();
    EXPECT_EQ(button->_clickJump, c.accepted);
  }
  button->_clickJump = false;
  // Zero puts the last accepted press about two seconds back, so the repeat guard cannot be what
  // refuses this one.
  button->_timeInterval = 0;
  StaticS::_GamePause = true;
  button->_Click();
  EXPECT_FALSE(button->_clickJump) << "paused";
}

TEST_F(ControllerTest, LadderClimbsWithForwardInputAndHoldsWithout) {
  Floor();
  dw::SceneObject* ladder = Block("Ladder", {-1, 0, -1}, {1, 6, 1}, true);
  ladder->AddComponent<duskwell::LadderController>();
  Player({0, 0.1f, 0}, "desktop");
  Run(0.3f);
  ASSERT_TRUE(player->isClimbing);
  script.HoldKey(dw::Time::time + 0.01f, "w", 0.5f);
  const float start = Feet().y;
  Run(0.6f);
  const float top = Feet().y;
  EXPECT_NEAR(top - start, upgrades->_Speed * 0.5f, 0.25f);
  EXPECT_NEAR(Feet().z, 0, 0.02f) << "forward input goes up, not ahead";
  Run(0.5f);
  EXPECT_NEAR(Feet().y, top, 0.01f) << "no gravity on the ladder";
}

TEST_F(ControllerTest, FallingOutOfTheWorldReturnsAboveTheSpawn) {
  Floor();
  Player({2, 0.1f, 3});
  Run(0.2f);
  player->_SetPosition({10, -100.2f, 10});
  Frame();
  EXPECT_NEAR(Feet().x, 2, 1e-3f);
  EXPECT_NEAR(Feet().z, 3, 1e-3f);
  // Marker height 0.1 plus a lift of 1.3, less one frame of falling: 6.81 / 60 is 0.1135, so about
  // 1.287.
  EXPECT_NEAR(Feet().y, 0.1f + 1.3f - 6.81f * kDt, 0.02f);
  // At -99.9 nothing happens yet.
  player->_SetPosition({10, -99.9f, 10});
  Frame();
  EXPECT_NEAR(Feet().x, 10, 1e-3f);
}

TEST_F(ControllerTest, EActsOnlyWithinFourMetresOfTheCamera) {
  Floor();
  Player({0, 0.1f, 0}, "desktop");
  struct Case {
    float distance;  // from the camera to the near face of the box
    int actions;
  };
  int index = 0;
  for (const Case& c : {Case{3.5f, 1}, Case{3.95f, 1}, Case{4.2f, 0}}) {
    SCOPED_TRACE(c.distance);
    // Same forward offset as the fixture's camera, which puts the near faces at z = 3.6, 4.05 and
    // 4.3.
    const float cameraZ = 0.1f;
    dw::SceneObject* box = Block("Box" + std::to_string(index++), {-0.3f, 1.0f, cameraZ + c.distance},
                                 {0.3f, 1.6f, cameraZ + c.distance + 0.6f});
    auto* target = box->AddComponent<CountingInteractable>();
    Run(0.2f);
    script.PressKey(dw::Time::time + 0.01f, "e");
    script.ReleaseKey(dw::Time::time + 0.05f, "e");
    Run(0.1f);
    EXPECT_EQ(target->actions, c.actions);
    // The boxes share x and y and get farther away, so a box left active would stand between the
    // camera and the next one.
    box->SetActive(false);
  }
}

}  // namespace

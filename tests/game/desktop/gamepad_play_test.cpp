// Play with other hands than a US keyboard and a mouse: a French keyboard layout and a gamepad,
// both coming in as SDL events through the window's own translation (engine/render/sdl_input).
#include <SDL.h>

#include <optional>

#include "desktop_fixture.h"
#include "engine/input/actions.h"
#include "engine/render/sdl_input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "support/sdl_key_event.h"

namespace {

using namespace dwtest;

// The player's motion over `seconds`, in its own frame: x right, y forward.
dw::Vec2 Walked(DesktopPlay& t, const std::function<void()>& run, FPSController& player) {
  const dw::Vec3 from = player.GetTransform().Position();
  const dw::Vec3 forward = player.GetTransform().Forward(), right = player.GetTransform().Right();
  run();
  const dw::Vec3 d = player.GetTransform().Position() - from;
  (void)t;
  return {glm::dot(d, right), glm::dot(d, forward)};
}

class LayoutPlay : public DesktopPlay {};

// On an AZERTY keyboard the keys under the left hand print Z, Q, S, D; they walk as W, A, S, D
// do on a US one, and the key that prints W (bottom row) does not walk.
TEST_F(LayoutPlay, AzertyMovesWithThePhysicalWasdKeys) {
  Start("TestPlayer");
  Run(0.5f);
  ASSERT_TRUE(Captured());
  dw::SdlInput keyboard;
  struct Case {
    SDL_Scancode position;
    SDL_Keycode printed;
    dw::Vec2 way;  // x right, y forward; zero: stands
  };
  const Case cases[] = {{SDL_SCANCODE_W, SDLK_z, {0, 1}}, {SDL_SCANCODE_A, SDLK_q, {-1, 0}},
                        {SDL_SCANCODE_S, SDLK_s, {0, -1}}, {SDL_SCANCODE_D, SDLK_d, {1, 0}},
                        {SDL_SCANCODE_Z, SDLK_w, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.position));
    std::optional<SDL_Event> next = KeyEvent(c.position, c.printed, true);
    eachFrame_ = [&] {
      if (next) keyboard.Handle(*next);
      next.reset();
    };
    const dw::Vec2 walked = Walked(*this, [&] {
      Run(0.5f);
      next = KeyEvent(c.position, c.printed, false);
      Run(0.2f);
    }, Player());
    if (c.way == dw::Vec2(0)) {
      EXPECT_LT(glm::length(walked), 0.05f);
    } else {
      EXPECT_GT(glm::dot(walked, c.way), 1.0f) << walked.x << "," << walked.y;
      EXPECT_LT(std::abs(walked.x * c.way.y - walked.y * c.way.x), 0.2f) << "straight that way";
    }
  }
  eachFrame_ = nullptr;
}

// A gamepad made by SDL's virtual joystick driver and plugged in mid-level.
class GamepadPlay : public DesktopPlay {
 protected:
  void SetUp() override {
    DesktopPlay::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    pads_.emplace();
    eachFrame_ = [this] {
      SDL_JoystickUpdate();
      SDL_Event e;
      while (SDL_PollEvent(&e)) pads_->Handle(e);
    };
  }
  void TearDown() override {
    eachFrame_ = nullptr;
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    pads_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    DesktopPlay::TearDown();
  }
  void Plug() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(joystick_, nullptr);
    Run(2 * kDt);
    ASSERT_EQ(pads_->PadCount(), 1);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
  // Pressed and let go as a thumb does.
  void Button(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick_, button, 1);
    Run(3 * kDt);
    SDL_JoystickSetVirtualButton(joystick_, button, 0);
    Run(5 * kDt);
  }
  dw::Component* Focused() { return Scene().System<dw::UiSystem>().Focused(); }

  std::optional<dw::SdlInput> pads_;
  SDL_Joystick* joystick_ = nullptr;
  int index_ = -1;
};

// The test level: the hotel's nights have no jumping.
TEST_F(GamepadPlay, SticksWalkAndLookAndAJumps) {
  Start("TestPlayer");
  Run(0.5f);
  ASSERT_TRUE(Captured());
  Plug();

  const dw::Vec2 walked = Walked(*this, [&] {
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    Run(0.5f);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Run(0.2f);
  }, Player());
  EXPECT_GT(walked.y, 1.0f) << "the left stick walks forward";
  EXPECT_LT(std::abs(walked.x), 0.2f);

  const float yaw = Player().bodyRotationX;
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  Run(0.5f);
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  Run(0.1f);
  // Full deflection at sensitivity 1 turns 150 degrees a second.
  EXPECT_NEAR(Player().bodyRotationX - yaw, 75, 6) << "the right stick looks";

  const float ground = Player().GetTransform().Position().y;
  float top = ground;
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
  for (int i = 0; i < 30; ++i) {
    loop_->RunFrame(kDt);
    top = std::max(top, Player().GetTransform().Position().y);
  }
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 0);
  EXPECT_GT(top - ground, 0.3f) << "A jumps";
}

TEST_F(GamepadPlay, YOpensTheBackpackAndBClosesIt) {
  Start("Game");
  Run(2.0f);
  ASSERT_TRUE(Captured());
  Plug();
  Button(SDL_CONTROLLER_BUTTON_Y);
  ASSERT_NE(BackPack::instance.Get(), nullptr) << "Y opens the backpack";
  EXPECT_TRUE(Free()) << "a pad follows the keyboard-and-mouse rules: the window frees the pointer";
  Button(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(BackPack::instance.Get(), nullptr) << "B closes it";
  Run(0.1f);
  EXPECT_TRUE(Captured());
}

// Windows with the pad: Start opens the settings, the d-pad moves a focus between the buttons
// and A presses the one in focus.
TEST_F(GamepadPlay, DpadAndAPressTheSettingsButtons) {
  Start("Game");
  Run(2.0f);
  Plug();
  Button(SDL_CONTROLLER_BUTTON_START);
  ASSERT_NE(Scene().FindObjectOfType<CanvasSetup>(), nullptr);
  EXPECT_TRUE(Free());
  EXPECT_EQ(Focused(), nullptr) << "no frame until the pad asks for one";

  const dw::SceneObject* close = FindButton(Scene(), "_Close");
  ASSERT_NE(close, nullptr);
  std::vector<const dw::SceneObject*> visited;
  for (int i = 0; i < 8 && (!Focused() || &Focused()->Object() != close); ++i) {
    Button(i % 2 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_NE(Focused(), nullptr);
    visited.push_back(&Focused()->Object());
  }
  ASSERT_EQ(&Focused()->Object(), close) << "the d-pad reaches Close";
  EXPECT_GE(visited.size(), 2u);
  Button(SDL_CONTROLLER_BUTTON_A);
  Run(0.1f);
  EXPECT_EQ(Scene().FindObjectOfType<CanvasSetup>(), nullptr) << "A pressed Close";
  EXPECT_TRUE(Captured());
}

}  // namespace

// SDL's keyboard and game-controller events as the window hands them to dw::Input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/input.h"
#include "engine/render/sdl_input.h"
#include "support/sdl_key_event.h"

namespace {

using dw::Input;

using dwtest::KeyEvent;

// What a French (AZERTY) keyboard sends: the key under the left ring finger prints Z but sits
// where a US keyboard has W. The game hears the position.
TEST(SdlInput, KeysAreReadByPositionNotByPrintedLetter) {
  Input::Reset();
  dw::SdlInput pump;
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode printed;
    const char* heard;
  };
  for (const Case& c : {Case{SDL_SCANCODE_W, SDLK_z, "w"}, Case{SDL_SCANCODE_A, SDLK_q, "a"},
                        Case{SDL_SCANCODE_Z, SDLK_w, "z"}, Case{SDL_SCANCODE_SEMICOLON, SDLK_m, ";"},
                        Case{SDL_SCANCODE_SPACE, SDLK_SPACE, "space"}, Case{SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, "left shift"}}) {
    SCOPED_TRACE(c.heard);
    Input::BeginFrame();
    ASSERT_TRUE(pump.Handle(KeyEvent(c.scancode, c.printed, true)));
    EXPECT_TRUE(Input::GetKeyDown(c.heard));
    EXPECT_EQ(Input::FirstPressThisFrame(), std::string("key:") + c.heard);
    pump.Handle(KeyEvent(c.scancode, c.printed, false));
    EXPECT_FALSE(Input::GetKey(c.heard));
  }
  Input::Reset();
}

// A pad made by SDL's virtual joystick driver, plugged in while the pump runs: its buttons and
// sticks arrive under the game-controller names, and unplugging it lets go of what it held.
class VirtualPad : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    pump_.emplace();
  }
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    Pump();
    pump_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Input::Reset();
  }
  void Plug() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    Pump();
  }
  void Pump() {
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pump_->Handle(e);
  }
  std::optional<dw::SdlInput> pump_;
  SDL_Joystick* joystick_ = nullptr;
  int index_ = -1;
};

TEST_F(VirtualPad, ButtonsAndSticksArriveByNameAndHotPlugCleansUp) {
  EXPECT_EQ(pump_->PadCount(), 0);
  Plug();
  ASSERT_EQ(pump_->PadCount(), 1) << "the pad plugged in while running is opened";

  Input::BeginFrame();
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Pump();
  EXPECT_TRUE(Input::GetPadButtonDown("a"));
  EXPECT_FLOAT_EQ(Input::GetPadAxis("lefty"), -1.0f);
  EXPECT_TRUE(Input::GetPadButton("lefty-")) << "a stick past half way reads as a direction button";
  EXPECT_TRUE(Input::GetPadButton("righttrigger"));
  EXPECT_TRUE(Input::PadInUse());

  Input::BeginFrame();
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 0);
  Pump();
  EXPECT_TRUE(Input::GetPadButtonUp("a"));

  // Pulled out while the stick and trigger are held: nothing stays pushed.
  Input::BeginFrame();
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  SDL_JoystickDetachVirtual(index_);
  index_ = -1;
  Pump();
  EXPECT_EQ(pump_->PadCount(), 0);
  EXPECT_FLOAT_EQ(Input::GetPadAxis("lefty"), 0.0f);
  EXPECT_FALSE(Input::GetPadButton("lefty-"));
  EXPECT_FALSE(Input::GetPadButton("righttrigger"));
}

}  // namespace

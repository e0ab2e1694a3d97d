// Named actions over keys, mouse and pad: reading, rebinding, and the stick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/actions.h"
#include "engine/input/input.h"

namespace {

using dw::Actions;
using dw::Input;

// Input and Actions are static, so both are reset before and after a test. The three actions cover
// a key, a mouse button, pad buttons, a trigger and a stick.
class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Actions::Reset();
    Actions::Define("jump", {"key:space", "pad:a"});
    Actions::Define("fire", {"mouse:left", "pad:righttrigger"});
    Actions::Define("move", {"stick:left"});
    // Set after the definitions, so changes_ counts from 0 whatever Define announces. The lambda
    // captures this and is valid only as long as the fixture.
    Actions::SetChangedHook([this] { ++changes_; });
  }
  void TearDown() override {
    Actions::Reset();
    Input::Reset();
  }
  int changes_ = 0;
};

// Any binding of an action works it, each with its own edges.
TEST_F(ActionsTest, EveryBindingWorksTheAction) {
  struct Case {
    const char* what;
    // Plain function pointers are enough, because the lambdas in the table capture nothing.
    void (*down)();
    void (*up)();
    const char* action;
  };
  const Case cases[] = {
      {"key", [] { Input::FeedKey("space", true); }, [] { Input::FeedKey("space", false); }, "jump"},
      {"pad button", [] { Input::FeedPadButton("a", true); }, [] { Input::FeedPadButton("a", false); }, "jump"},
      {"mouse", [] { Input::FeedMouseButton(0, true); }, [] { Input::FeedMouseButton(0, false); }, "fire"},
      {"trigger past half way", [] { Input::FeedPadAxis("righttrigger", 0.8f); },
       [] { Input::FeedPadAxis("righttrigger", 0.1f); }, "fire"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input::BeginFrame();
    c.down();
    EXPECT_TRUE(Actions::Pressed(c.action));
    EXPECT_TRUE(Actions::Held(c.action));
    // Edges last one frame: Pressed is true in the frame of the press and gone after this call,
    // and Released shows in the frame where the button goes up.
    Input::BeginFrame();
    EXPECT_FALSE(Actions::Pressed(c.action));
    c.up();
    EXPECT_TRUE(Actions::Released(c.action));
    EXPECT_FALSE(Actions::Held(c.action));
  }
}

TEST_F(ActionsTest, TakeReleasedAnswersOncePerFrame) {
  Input::BeginFrame();
  Input::FeedPadButton("a", true);
  // Down and up within one frame must still count as a release, so a quick tap is not lost.
  Input::FeedPadButton("a", false);
  EXPECT_TRUE(Actions::TakeReleased("jump"));
  EXPECT_FALSE(Actions::TakeReleased("jump"));
  EXPECT_TRUE(Actions::Released("jump")) << "the plain read still sees the release";
}

// The stick ignores drift at the centre, then grows from zero; diagonals stay within 1.
TEST_F(ActionsTest, StickHasADeadZoneAndStaysWithinOne) {
  struct Case {
    float x, y;  // pad axes, y down
    float expectX, expectY;
  };
  // The numbers fit a dead zone of 0.2: 0.15 lies inside it, and 0.6 gives (0.6 - 0.2) / (1 - 0.2)
  // = 0.5. Pad y grows downwards and the result upwards, so -1 reads as 1. A full diagonal is cut
  // back to length 1, which is 0.7071 on both axes.
  for (const Case& c : {Case{0.15f, 0, 0, 0}, Case{0, -1, 0, 1}, Case{0.6f, 0, 0.5f, 0}, Case{1, 1, 0.7071f, -0.7071f}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // Both axes are fed in each pass, since a value left from the previous case would otherwise
    // still count.
    Input::FeedPadAxis("leftx", c.x);
    Input::FeedPadAxis("lefty", c.y);
    const dw::Vec2 v = Actions::Stick("move");
    EXPECT_NEAR(v.x, c.expectX, 1e-3f);
    EXPECT_NEAR(v.y, c.expectY, 1e-3f);
  }
}

// A key pressed while rebinding replaces the keyboard binding and leaves the pad's; a reset
// brings the defaults back; each change is announced once.
TEST_F(ActionsTest, RebindKeepsTheOtherDeviceAndResetRestores) {
  ASSERT_TRUE(Actions::Rebind("jump", "key:j"));
  EXPECT_EQ(Actions::Bindings("jump"), (std::vector<std::string>{"key:j", "pad:a"}));
  // The new pad button takes the old one's place in the list, so the key stays first. That order
  // matters to Feed, which presses the first button.
  ASSERT_TRUE(Actions::Rebind("jump", "pad:b"));
  EXPECT_EQ(Actions::Bindings("jump"), (std::vector<std::string>{"key:j", "pad:b"}));
  EXPECT_EQ(changes_, 2);
  Input::FeedKey("space", true);
  EXPECT_FALSE(Actions::Held("jump")) << "the old key no longer jumps";
  // Space is still down at this point, so Held turns true through the new key alone.
  Input::FeedKey("j", true);
  EXPECT_TRUE(Actions::Held("jump"));
  // Two bindings go back to their defaults, yet the hook runs once for the whole reset, taking the
  // count from 2 to 3.
  Actions::ResetToDefaults();
  EXPECT_EQ(Actions::Bindings("jump"), (std::vector<std::string>{"key:space", "pad:a"}));
  EXPECT_EQ(changes_, 3);
  Actions::ResetToDefaults();
  EXPECT_EQ(changes_, 3) << "nothing changed, nothing announced";
}

TEST_F(ActionsTest, BadBindingsAndUnknownActionsChangeNothing) {
  std::string error;
  // In turn: no device, no key name, a capital letter, an unknown mouse button, an unknown pad
  // button, an unknown stick and an unknown device.
  for (const char* bad : {"space", "key:", "key:Space", "mouse:fourth", "pad:z", "stick:middle", "joy:a"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Actions::ValidBinding(bad));
    // A good binding is passed along with the bad one. The set must be refused as a whole, and the
    // check after the loop shows that "key:j" did not slip in.
    EXPECT_FALSE(Actions::SetBindings("jump", {"key:j", bad}, &error));
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
  EXPECT_EQ(Actions::Bindings("jump"), (std::vector<std::string>{"key:space", "pad:a"}));
  std::vector<std::string> errors;
  const dw::LogSink previous = dw::SetLogSink([&](dw::LogLevel level, std::string_view text) {
    if (level == dw::LogLevel::Error) errors.emplace_back(text);
  });
  EXPECT_FALSE(Actions::SetBindings("fly", {"key:f"}, &error));
  EXPECT_NE(error.find("fly"), std::string::npos);
  EXPECT_EQ(changes_, 0);
  // Together with the refused SetBindings above, these two reads of the same unknown name may
  // leave just one error in the log.
  EXPECT_FALSE(Actions::Held("fly"));
  EXPECT_FALSE(Actions::Pressed("fly"));
  // Put back before the ASSERT, which may leave the test early while the sink still refers to the
  // local errors vector.
  dw::SetLogSink(previous);
  ASSERT_EQ(errors.size(), 1u) << "an unknown action is reported once";
  EXPECT_NE(errors[0].find("fly"), std::string::npos);
}

// The bot and scripts press an action's first button, whatever it is bound to; rebinding waits
// on the first thing pressed in a frame.
TEST_F(ActionsTest, FeedPressesTheFirstButtonAndFirstPressIsRecorded) {
  // Rebound first, so Feed must follow the current binding and not the default space key.
  ASSERT_TRUE(Actions::Rebind("jump", "key:j"));
  Input::BeginFrame();
  Actions::Feed("jump", true);
  EXPECT_TRUE(Input::GetKeyDown("j"));
  EXPECT_EQ(Input::FirstPressThisFrame(), "key:j");
  Input::FeedPadButton("x", true);
  EXPECT_EQ(Input::FirstPressThisFrame(), "key:j") << "the first press of the frame stays";
  Input::BeginFrame();
  EXPECT_EQ(Input::FirstPressThisFrame(), "");
  // Pad button x was not let go, so PadInUse must follow the latest press and not what is still
  // held down.
  Input::FeedMouseButton(1, true);
  EXPECT_EQ(Input::FirstPressThisFrame(), "mouse:right");
  EXPECT_FALSE(Input::PadInUse()) << "the hand went back to the mouse";
}

TEST_F(ActionsTest, LabelsReadAsOnTheKeys) {
  // Key names are capitalised word by word, while a pad name may turn into a short form, as
  // "rightshoulder" becomes "Pad RB".
  for (const auto& [binding, label] : std::vector<std::pair<const char*, const char*>>{
           {"key:w", "W"}, {"key:left shift", "Left Shift"}, {"mouse:left", "Mouse Left"},
           {"pad:a", "Pad A"}, {"pad:rightshoulder", "Pad RB"}, {"stick:left", "Pad Left Stick"}})
    EXPECT_EQ(Actions::Label(binding), label);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace {

using dw::Input;
using dw::TouchPhase;
using dw::Vec2;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    previousSink_ = dw::SetLogSink([this](dw::LogLevel level, std::string_view text) {
      if (level == dw::LogLevel::Error) errors_.emplace_back(text);
    });
  }
  void TearDown() override {
    dw::SetLogSink(previousSink_);
    Input::Reset();
  }
  // (held, down, up) of a key.
  static std::tuple<bool, bool, bool> Key(const char* k) {
    return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)};
  }
  static std::tuple<bool, bool, bool> Mouse(int b) {
    return {Input::GetMouseButton(b), Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b)};
  }
  std::vector<std::string> errors_;
  dw::LogSink previousSink_;
};

using Edges = std::tuple<bool, bool, bool>;

TEST_F(InputTest, KeyEdgesLastOneFrame) {
  Input::BeginFrame();
  Input::FeedKey("w", true);
  EXPECT_EQ(Key("w"), Edges(true, true, false));
  Input::BeginFrame();
  EXPECT_EQ(Key("w"), Edges(true, false, false));
  Input::FeedKey("w", true);  // key repeat from the OS: no second press
  EXPECT_EQ(Key("w"), Edges(true, false, false));
  Input::BeginFrame();
  Input::FeedKey("w", false);
  EXPECT_EQ(Key("w"), Edges(false, false, true));
  Input::BeginFrame();
  EXPECT_EQ(Key("w"), Edges(false, false, false));
  EXPECT_EQ(Key("s"), Edges(false, false, false));
}

TEST_F(InputTest, PressAndReleaseInOneFrameShowBothEdges) {
  Input::BeginFrame();
  Input::FeedKey("space", true);
  Input::FeedKey("space", false);
  EXPECT_EQ(Key("space"), Edges(false, true, true));
}

TEST_F(InputTest, KeyNamesIgnoreCase) {
  Input::FeedKey("Left Shift", true);
  EXPECT_TRUE(Input::GetKey("left shift"));
  EXPECT_TRUE(Input::GetKeyDown("LEFT SHIFT"));
}

TEST_F(InputTest, MouseButtonEdgesAndBadIndices) {
  Input::BeginFrame();
  Input::FeedMouseButton(0, true);
  Input::FeedMouseButton(1, true);
  EXPECT_EQ(Mouse(0), Edges(true, true, false));
  Input::BeginFrame();
  Input::FeedMouseButton(1, false);
  EXPECT_EQ(Mouse(0), Edges(true, false, false));
  EXPECT_EQ(Mouse(1), Edges(false, false, true));
  Input::FeedMouseButton(7, true);  // extra buttons are dropped, not stored out of range
  EXPECT_EQ(Mouse(7), Edges(false, false, false));
  EXPECT_EQ(Mouse(-1), Edges(false, false, false));
}

TEST_F(InputTest, MouseAxesSumTheFrameWithYUp) {
  Input::BeginFrame();
  Input::FeedMouseMove({105, 98}, {5, -2});
  Input::FeedMouseMove({112, 95}, {7, -3});
  // A tenth of an axis unit per pixel; screen y down, axis y up.
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 12 * Input::kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), 5 * Input::kMouseAxisPerPixel);
  EXPECT_EQ(Input::MousePosition(), Vec2(112, 95));
  Input::BeginFrame();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0);
  EXPECT_EQ(Input::MousePosition(), Vec2(112, 95));
}

// The pointer jumps when the cursor locks or unlocks: motion of that frame, before or after the
// switch, reads 0; the next frame counts again. Setting the same state again is no switch.
TEST_F(InputTest, MotionOfTheFrameTheCursorSwitchesIsDropped) {
  struct Case {
    bool from, to;
    float want;  // Mouse X of the frame [pixels]
  };
  for (const Case& c : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 10}}) {
    SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
    Input::SetCursorLocked(c.from);
    Input::BeginFrame();
    Input::FeedMouseMove({0, 0}, {4, 0});
    Input::SetCursorLocked(c.to);
    Input::FeedMouseMove({0, 0}, {6, 0});
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), c.want * Input::kMouseAxisPerPixel);
    Input::BeginFrame();
    Input::FeedMouseMove({0, 0}, {5, 0});
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 5 * Input::kMouseAxisPerPixel);
  }
}

// One release, one taker: the first TakeKeyUp of the frame gets it, later ones and the next
// frame do not; GetKeyUp still reports the edge to plain readers.
TEST_F(InputTest, AKeyReleaseIsTakenOnce) {
  Input::BeginFrame();
  Input::FeedKey("b", true);
  EXPECT_FALSE(Input::TakeKeyUp("b")) << "a press is not a release";
  Input::BeginFrame();
  Input::FeedKey("B", false);
  EXPECT_TRUE(Input::TakeKeyUp("b"));
  EXPECT_FALSE(Input::TakeKeyUp("B"));
  EXPECT_TRUE(Input::GetKeyUp("b"));
  Input::BeginFrame();
  EXPECT_FALSE(Input::TakeKeyUp("b"));
  EXPECT_FALSE(Input::TakeKeyUp("never pressed"));
}

TEST_F(InputTest, UnknownAxisIsReportedOnceByName) {
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("'Horizontal'"), std::string::npos);
}

TEST_F(InputTest, TwoFingersKeepTheirIdsThroughTheirPhases) {
  Input::BeginFrame();
  Input::FeedTouch(3, TouchPhase::Began, {10, 10});
  Input::FeedTouch(7, TouchPhase::Began, {500, 300});
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  Input::BeginFrame();
  Input::FeedTouch(7, TouchPhase::Moved, {520, 290});
  Input::FeedTouch(7, TouchPhase::Moved, {530, 280});
  Input::FeedTouch(3, TouchPhase::Ended, {10, 10});
  ASSERT_EQ(Input::TouchCount(), 2);
  const dw::Touch first = Input::GetTouch(0), second = Input::GetTouch(1);
  EXPECT_EQ(first.fingerId, 3);
  EXPECT_EQ(first.phase, TouchPhase::Ended);
  EXPECT_EQ(second.fingerId, 7);
  EXPECT_EQ(second.phase, TouchPhase::Moved);
  EXPECT_EQ(second.position, Vec2(530, 280));
  EXPECT_EQ(second.deltaPosition, Vec2(30, -20));  // summed over the frame

  Input::BeginFrame();  // the ended finger goes; the other one is held still
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

  Input::FeedTouch(3, TouchPhase::Began, {40, 40});  // an id may come back as a new finger
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, MotionInTheFrameAFingerWentDownKeepsBegan) {
  Input::BeginFrame();
  Input::FeedTouch(1, TouchPhase::Began, {10, 10});
  Input::FeedTouch(1, TouchPhase::Moved, {14, 10});
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(14, 10));
}

TEST_F(InputTest, MotionOfAnUnseenFingerStartsIt) {
  Input::FeedTouch(4, TouchPhase::Moved, {50, 60});
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));
}

TEST_F(InputTest, GetTouchOutOfRangeIsReported) {
  const dw::Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_EQ(t.fingerId, -1);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("index 0"), std::string::npos);
}

TEST_F(InputTest, MouseAsTouchDrivesFingerZero) {
  Input::SetMouseAsTouch(true);
  Input::BeginFrame();
  Input::FeedMouseMove({100, 100}, {0, 0});
  EXPECT_EQ(Input::TouchCount(), 0);  // hovering is not touching
  Input::FeedMouseButton(0, true);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFingerId);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 100));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the mouse still reads as a mouse

  Input::BeginFrame();
  Input::FeedMouseMove({130, 90}, {30, -10});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, -10));

  Input::BeginFrame();
  Input::FeedMouseButton(1, true);  // only the left button touches
  Input::FeedMouseButton(0, false);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(130, 90));
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MouseIsNoFingerUnlessAsked) {
  Input::FeedMouseButton(0, true);
  Input::FeedMouseMove({10, 10}, {10, 10});
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, LeavingMouseAsTouchCancelsTheHeldFinger) {
  Input::SetMouseAsTouch(true);
  Input::FeedMouseButton(0, true);
  Input::BeginFrame();
  Input::SetMouseAsTouch(false);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  Input::BeginFrame();
  Input::FeedMouseButton(0, false);
  EXPECT_EQ(Input::TouchCount(), 0);
}

// The observer (a recording) sees what was fed, once, and not the finger the mouse makes in
// mouse-as-touch mode: feeding the seen events again must give the same state, not a second finger.
TEST_F(InputTest, ObserverSeesFedEventsOnlyAndFeedingThemAgainGivesTheSameState) {
  std::vector<dw::InputEvent> seen;
  Input::SetEventObserver([&](const dw::InputEvent& e) { seen.push_back(e); });
  Input::SetMouseAsTouch(true);
  Input::BeginFrame();
  Input::FeedKey("W", true);
  Input::FeedMouseMove({5, 6}, {1, 2});
  Input::FeedMouseButton(0, true);
  Input::FeedMouseMove({7, 9}, {2, 3});
  Input::FeedTouch(4, TouchPhase::Began, {1, 1});
  ASSERT_EQ(seen.size(), 5u) << "the mouse's finger is not an event of its own";
  EXPECT_EQ(seen[0].kind, dw::InputEventKind::Key);
  EXPECT_EQ(seen[0].name, "W");
  EXPECT_EQ(seen[3].delta, Vec2(2, 3));
  const auto state = [] {
    return std::tuple{Input::GetKeyDown("w"), Input::MousePosition(), Input::GetAxisRaw("Mouse X"), Input::TouchCount(),
                      Input::GetTouch(0).position, Input::GetTouch(0).phase};
  };
  const auto fed = state();

  Input::Reset();
  Input::SetMouseAsTouch(true);
  Input::BeginFrame();
  for (const dw::InputEvent& e : seen) Input::Feed(e);
  EXPECT_EQ(state(), fed);
  EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(InputTest, CursorHookSeesEveryChangeAndOnlyChanges) {
  std::vector<std::pair<bool, bool>> calls;
  Input::SetCursorHook([&](bool locked, bool visible) { calls.emplace_back(locked, visible); });
  Input::SetCursorLocked(true);
  Input::SetCursorLocked(true);  // every frame the game may ask again; the window hears it once
  Input::SetCursorVisible(false);
  Input::SetCursorLocked(false);
  Input::SetCursorVisible(true);
  const std::vector<std::pair<bool, bool>> expected{
      {false, true}, {true, true}, {true, false}, {false, false}, {false, true}};
  EXPECT_EQ(calls, expected);
  EXPECT_FALSE(Input::CursorLocked());
  EXPECT_TRUE(Input::CursorVisible());

  Input::Reset();
  Input::SetCursorLocked(true);
  EXPECT_EQ(calls.size(), expected.size());  // Reset dropped the hook
}

// Pad events pass the one Feed a recorder watches, so feeding the recorded events again gives
// the same state.
TEST_F(InputTest, PadEventsAreSeenByTheObserverAndReplayTheSame) {
  std::vector<dw::InputEvent> seen;
  Input::SetEventObserver([&](const dw::InputEvent& e) { seen.push_back(e); });
  Input::FeedPadButton("a", true);
  Input::FeedPadAxis("leftx", 0.3333f);
  Input::FeedPadAxis("righttrigger", 2.0f);  // out of range: clamped
  Input::SetEventObserver(nullptr);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].kind, dw::InputEventKind::PadButton);
  EXPECT_EQ(seen[1].kind, dw::InputEventKind::PadAxis);
  EXPECT_FLOAT_EQ(seen[1].amount, 0.3333f);
  EXPECT_FLOAT_EQ(seen[2].amount, 1.0f);
  EXPECT_EQ(dw::InputEventKindName(seen[1].kind), "padAxis");
  EXPECT_EQ(dw::ParseInputEventKind("padButton"), dw::InputEventKind::PadButton);
  const float leftx = Input::GetPadAxis("leftx");

  Input::Reset();
  for (const dw::InputEvent& e : seen) Input::Feed(e);
  EXPECT_TRUE(Input::GetPadButton("a"));
  EXPECT_EQ(Input::GetPadAxis("leftx"), leftx);
  EXPECT_EQ(Input::GetPadAxis("righttrigger"), 1.0f);
  EXPECT_TRUE(Input::GetPadButton("righttrigger"));

  // The pad goes away: every release goes through the feeds too.
  Input::SetEventObserver([&](const dw::InputEvent& e) { seen.push_back(e); });
  seen.clear();
  Input::ReleasePad();
  Input::SetEventObserver(nullptr);
  EXPECT_FALSE(Input::GetPadButton("a"));
  EXPECT_FALSE(Input::GetPadButton("righttrigger"));
  EXPECT_EQ(Input::GetPadAxis("leftx"), 0.0f);
  EXPECT_EQ(seen.size(), 3u) << "two axes centred, one button let go";
}

}  // namespace

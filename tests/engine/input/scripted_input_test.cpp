/*
 * Checks that input actions queued with a time in seconds reach the global Input state on the
 * expected frames. The tests queue actions through calls or JSON, then step a simulated 60 Hz
 * clock. Each step opens a new input frame, lets the script feed what has come due, and leaves the
 * result to be read back through Input's getters. Reads must come before the next step, because
 * press and release edges last one frame. The last tests cover rejected JSON and unreadable files,
 * which must name the problem and queue nothing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

namespace {

using dw::Input;
using dw::ScriptedInput;
using dw::TouchPhase;
using dw::Vec2;

// At this step an action time times 60 gives its frame number: 0.1 s falls on frame 6.
constexpr float kDt = 1.0f / 60.0f;

// Input is static and outlives a test, so it is reset on both sides; the script, clock and frame
// counter start fresh with each fixture object.
class ScriptedInputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  // One frame as the loop runs it: the clock is summed in floats like Time::time.
  void Frame() {
    // The clock advances before the script runs, so the first frame is number 1 at 1/60 s, and an
    // action at time 0 also lands there.
    now_ += kDt;
    ++frame_;
    // BeginFrame clears the previous frame's edges and motion, so it must precede ApplyFrame; the
    // other way round, the edges just fed would be lost before a test could read them.
    Input::BeginFrame();
    script_.ApplyFrame(now_);
  }
  ScriptedInput script_;
  float now_ = 0;
  int frame_ = 0;
};

TEST_F(ScriptedInputTest, HeldKeyGoesDownAndUpOnTheFramesItsTimesFallIn) {
  script_.HoldKey(1.0f, "w", 0.5f);
  int downFrame = -1, upFrame = -1, heldFrames = 0;
  while (frame_ < 120) {
    Frame();
    if (Input::GetKeyDown("w")) downFrame = frame_;
    if (Input::GetKeyUp("w")) upFrame = frame_;
    if (Input::GetKey("w")) ++heldFrames;
  }
  // 60 float steps of 1/60 read a hair under 1.0: the press must still land on frame 60.
  EXPECT_EQ(downFrame, 60);
  // The release is due at 1.0 + 0.5 = 1.5 s, frame 90. The key already reads as up on that frame,
  // so it is held on frames 60 to 89, which makes 30.
  EXPECT_EQ(upFrame, 90);
  EXPECT_EQ(heldFrames, 30);
  EXPECT_TRUE(script_.Finished());
}

TEST_F(ScriptedInputTest, ActionsQueuedOutOfOrderApplyInTimeOrder) {
  // The release is queued first on purpose: applied in queue order, it would not follow the press.
  script_.ReleaseKey(0.5f, "e");
  script_.PressKey(0.1f, "e");
  script_.MoveMouse(0.1f, {4, 0});
  script_.MoveMouse(0.1f, {6, 2});
  std::vector<int> pressFrames, releaseFrames;
  float mouseX = 0;
  while (frame_ < 40) {
    Frame();
    if (Input::GetKeyDown("e")) pressFrames.push_back(frame_);
    if (Input::GetKeyUp("e")) releaseFrames.push_back(frame_);
    // The axis holds one frame's motion, so summing it over the run also catches a move that is
    // lost or applied twice.
    mouseX += Input::GetAxisRaw("Mouse X");
  }
  EXPECT_EQ(pressFrames, std::vector<int>{6});
  EXPECT_EQ(releaseFrames, std::vector<int>{30});
  // Both moves fall on frame 6 and add up: 4 + 6 = 10 pixels across, and the pointer goes from the
  // origin to (10, 2).
  EXPECT_FLOAT_EQ(mouseX, 10 * Input::kMouseAxisPerPixel);
  EXPECT_EQ(Input::MousePosition(), Vec2(10, 2));
}

TEST_F(ScriptedInputTest, TapShowsDownAndUpOnConsecutiveFrames) {
  script_.Tap(0.05f, {200, 300}, 2);
  std::vector<std::pair<int, TouchPhase>> seen;
  while (frame_ < 8) {
    Frame();
    for (const dw::Touch& t : Input::Touches()) {
      EXPECT_EQ(t.fingerId, 2);
      EXPECT_EQ(t.position, Vec2(200, 300));
      seen.emplace_back(frame_, t.phase);
    }
  }
  // 0.05 s is frame 3. The finger lifts one frame later and is gone by frame 5, so exactly two
  // entries are seen.
  const std::vector<std::pair<int, TouchPhase>> expected{{3, TouchPhase::Began}, {4, TouchPhase::Ended}};
  EXPECT_EQ(seen, expected);
}

TEST_F(ScriptedInputTest, ClickMovesThePointerThenPressesAndReleases) {
  script_.Click(0.0f, {320, 240});
  Frame();
  EXPECT_EQ(Input::MousePosition(), Vec2(320, 240));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(script_.Finished());  // the release waits for the next frame
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(script_.Finished());
}

TEST_F(ScriptedInputTest, FingerDragReportsMotionPerFrame) {
  script_.FingerDown(0.0f, 1, {100, 100});
  script_.FingerMove(2 * kDt, 1, {110, 100});
  script_.FingerMove(3 * kDt, 1, {110, 120});
  script_.FingerUp(5 * kDt, 1);
  std::vector<TouchPhase> phases;
  std::vector<Vec2> deltas;
  for (int i = 0; i < 6; ++i) {
    Frame();
    for (const dw::Touch& t : Input::Touches()) {
      phases.push_back(t.phase);
      deltas.push_back(t.deltaPosition);
    }
  }
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                             TouchPhase::Stationary, TouchPhase::Ended}));
  // Deltas are per frame, not from the start of the drag: 100 to 110 in x, then 100 to 120 in y.
  // Frame 4 has no action, so the finger rests, and frame 6 adds no entry because the lifted
  // finger is gone.
  EXPECT_EQ(deltas, (std::vector<Vec2>{{0, 0}, {10, 0}, {0, 20}, {0, 0}, {0, 0}}));
}

TEST_F(ScriptedInputTest, ScriptFileActionsMatchTheCalls) {
  const nlohmann::json script = nlohmann::json::parse(R"([
    {"at": 0.1, "hold": "d", "seconds": 0.2},
    {"at": 0.1, "mouseMove": [3, -1]},
    {"at": 0.2, "tap": [50, 60], "finger": 4},
    {"at": 0.3, "mouseDown": 1},
    {"at": 0.4, "mouseUp": 1},
    {"at": 0.5, "press": "escape"}
  ])");
  std::string error;
  ASSERT_TRUE(script_.AddFromJson(script, "walk.json", &error)) << error;
  // The hold counts as two and the other five entries as one each, the tap included although it
  // shows on two frames.
  EXPECT_EQ(script_.Pending(), 7u);  // the hold is a press and a release
  bool sawD = false, sawTap = false, sawRight = false, sawEscape = false;
  // 40 frames reach about 0.67 s, past the last action at 0.5 s.
  while (frame_ < 40) {
    Frame();
    sawD |= Input::GetKeyDown("d");
    // The count is tested first because GetTouch with no touch present reports an error.
    sawTap |= Input::TouchCount() == 1 && Input::GetTouch(0).fingerId == 4;
    sawRight |= Input::GetMouseButtonUp(1);
    sawEscape |= Input::GetKeyDown("escape");
  }
  EXPECT_TRUE(sawD && sawTap && sawRight && sawEscape);
  EXPECT_FALSE(Input::GetKey("d"));
  EXPECT_TRUE(script_.Finished());
}

TEST_F(ScriptedInputTest, BadScriptEntriesNameTheEntryAndFieldAndQueueNothing) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Each expected text is a fragment of the message. The fourth case puts a valid entry before the
  // bad one, so a loader that queued entries as it read them would fail the Finished check below.
  const Case cases[] = {
      {R"({"at": 1})", "expected a JSON array"},
      {R"([{"press": "w"}])", "action [0], field 'at'"},
      {R"([{"at": -1, "press": "w"}])", "field 'at'"},
      {R"([{"at": 0, "press": "w"}, {"at": 1, "press": 5}])", "action [1], field 'press'"},
      {R"([{"at": 0, "hold": "w"}])", "field 'seconds'"},
      {R"([{"at": 0, "mouseMove": [1]}])", "field 'mouseMove'"},
      {R"([{"at": 0, "mouseDown": 9}])", "field 'mouseDown'"},
      {R"([{"at": 0, "tap": [1, 2], "finger": "a"}])", "field 'finger'"},
      {R"([{"at": 0, "jump": true}])", "no action field"},
      {R"([3])", "expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    ScriptedInput s;
    std::string error;
    EXPECT_FALSE(s.AddFromJson(nlohmann::json::parse(c.json), "bad.json", &error));
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_TRUE(s.Finished());
  }
}

TEST_F(ScriptedInputTest, LoadFileReportsMissingAndDamagedFiles) {
  std::string error;
  EXPECT_FALSE(script_.LoadFile("/nonexistent/input.json", &error));
  EXPECT_NE(error.find("/nonexistent/input.json"), std::string::npos);

  const std::string path = ::testing::TempDir() + "/damaged_input.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // LoadFile reads it. The JSON breaks off where a value is due.
  std::ofstream(path) << "[{\"at\": 0, \"press\": ";
  EXPECT_FALSE(script_.LoadFile(path, &error));
  EXPECT_NE(error.find(path), std::string::npos);
  EXPECT_NE(error.find("not valid JSON"), std::string::npos);
  std::remove(path.c_str());
  EXPECT_TRUE(script_.Finished());
}

}  // namespace

// Recording a run's input and playing it back: the same events reach Input, the trace comes out
// the same, and a run that goes another way is caught at the frame where it does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/run_recorder.h"
#include "engine/runtime/run_replay.h"
#include "engine/runtime/loop_probe.h"

namespace {

namespace fs = std::filesystem;

// A windowed-like platform whose frames take 25 ms instead of the fixed step.
struct ClockHooks : dw::FrameHooks {
  // Differs from the loop's own step, so a replay can match the traced times only if it takes the
  // frame lengths from the recording.
  float FrameSeconds(float) override { return 0.025f; }
};

// Record plays a run with Driver and GameStep and writes it to `file`; Replay runs GameStep alone
// and takes the events and the driver's trace lines from that file. Both collect their output in
// `trace`, so the two runs can be compared line by line.
class RunRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dw::RegisterResourceLoaders();
    dwtest::LoopProbe::Register();
    dw::Resources::SetContentRoot(DW_TEST_DATA_DIR "/content");
    // The process id keeps test processes that run side by side from sharing a file.
    file = (fs::temp_directory_path() / ("dw_run_" + std::to_string(::getpid()) + ".rec")).string();
    Fresh();
  }
  void TearDown() override {
    dw::Trace::Enable(false);
    // The output callback holds `this`, so it has to go before the fixture is destroyed.
    dw::Trace::SetOutput(nullptr);
    dw::Input::Reset();
    fs::remove(file);
  }
  // Puts clock, input and trace back to the start. SetUp does it for the recording and Replay does
  // it for itself, as trace times and frame numbers must begin alike in both.
  void Fresh() {
    dw::Time::Reset();
    dw::Input::Reset();
    trace.clear();
    dw::Trace::Enable(true);
    dw::Trace::SetOutput([this](std::string_view l) { trace.emplace_back(l); });
  }
  // What the "game" traces each frame: it depends on the input, so a replay without the events
  // would trace otherwise.
  static void GameStep(long long divergeAt) {
    if (dw::Input::GetKeyDown("w")) dw::Trace::Line("game", "w pressed");
    if (dw::Input::GetAxisRaw("Mouse X") != 0) dw::Trace::Line("game", "look " + std::to_string(dw::Input::GetAxisRaw("Mouse X")));
    if (dw::Input::TouchCount() > 0) dw::Trace::Line("game", "finger at x " + std::to_string(dw::Input::GetTouch(0).position.x));
    // -1 matches no frame and so turns the divergence off.
    if (dw::Time::frameCount == divergeAt) dw::Trace::Line("game", "a door that was not there");
  }
  // The player: drives input at a few frames and says so in the trace, as the bot does.
  static void Driver() {
    switch (dw::Time::frameCount) {
      case 2:
        dw::Trace::Line("driver", "walk");
        dw::Input::FeedKey("w", true);
        dw::Input::FeedMouseMove({10, 20}, {1.5f, -2.25f});
        break;
      case 4: dw::Input::FeedTouch(3, dw::TouchPhase::Began, {0.1f, 7}); break;
      case 5: dw::Input::FeedTouch(3, dw::TouchPhase::Ended, {0.1f, 7}); break;
      default: break;
    }
  }

  // Returns a copy, since Replay clears `trace` before it collects its own lines.
  std::vector<std::string> Record() {
    std::string error;
    auto recorder = dw::RunRecorder::Open(file, {{"--seed", "7"}}, {{"_Money", 40}, {"_Name", std::string("Ann")}}, error);
    EXPECT_TRUE(recorder) << error;
    // Nothing drives the replay, so the driver's lines have to be stored to appear in it; the
    // game's lines are produced afresh and checked.
    recorder->KeepTraceKind("driver");
    dw::LoopOptions options;
    options.startScene = "LoopA";
    options.maxFrames = 8;
    dw::FrameLoop loop(options);
    ClockHooks clock;
    dw::RecordingHooks hooks(clock, *recorder);
    loop.SetHooks(&hooks);
    // Driver goes first, so its line precedes the game's lines in a frame's trace, an order the
    // replay has to reproduce.
    loop.SetBeforeFrame([](dw::FrameLoop&) {
      Driver();
      GameStep(-1);
    });
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_TRUE(recorder->Finish(error)) << error;
    return trace;
  }

  // Plays `file` back with the game step only; returns whether it matched.
  bool Replay(long long divergeAt, std::string& problem) {
    Fresh();
    dw::RunRecording recording;
    std::string error;
    EXPECT_TRUE(dw::ReadRunRecording(file, recording, error)) << error;
    // The recording is moved from here and must not be read afterwards.
    dw::RunReplay replay(file, std::move(recording));
    replay.Start();
    // No maxFrames here: the replay ends the run, at the recorded end or soon after a divergence.
    dw::LoopOptions options;
    options.startScene = "LoopA";
    dw::FrameLoop loop(options);
    dw::FrameHooks headless;
    dw::ReplayHooks hooks(headless, replay, loop);
    loop.SetHooks(&hooks);
    loop.SetBeforeFrame([divergeAt](dw::FrameLoop&) { GameStep(divergeAt); });
    EXPECT_EQ(loop.Run(), 0);
    const bool ok = replay.Finish();
    problem = replay.Problem();
    return ok;
  }

  std::string file;
  std::vector<std::string> trace;
};

TEST_F(RunRecordTest, ReplayFeedsTheRecordedEventsAndTracesTheSameLines) {
  std::vector<dw::InputEvent> fed;
  dw::Input::Reset();
  const std::vector<std::string> recorded = Record();
  // Guards against an empty match: two runs that traced nothing would also compare equal.
  ASSERT_GT(recorded.size(), 5u);

  dw::RunRecording recording;
  std::string error;
  ASSERT_TRUE(dw::ReadRunRecording(file, recording, error)) << error;
  EXPECT_EQ(recording.options.at("--seed"), "7");
  ASSERT_EQ(recording.save.size(), 2u);
  // std::get throws when the value is held as another type, so this checks the type as well as the
  // number.
  EXPECT_EQ(std::get<int>(recording.save[0].value), 40);
  EXPECT_EQ(recording.endFrame, 8);
  EXPECT_EQ(recording.frameSeconds.size(), 8u) << "every 25 ms frame is noted";

  std::string problem;
  ASSERT_TRUE(Replay(-1, problem)) << problem;
  EXPECT_EQ(trace, recorded) << "times, the driver's lines and the game's answers to the input all match";
  EXPECT_EQ(dw::Time::frameCount, 8);
}

TEST_F(RunRecordTest, ADifferentRunIsReportedAtTheFrameWhereItDiverged) {
  Record();
  std::string problem;
  EXPECT_FALSE(Replay(3, problem));
  // Three recorded frames of 25 ms give 0.075.
  EXPECT_NE(problem.find(file + ": diverged at frame 3 (t=0.075)"), std::string::npos) << problem;
  EXPECT_NE(problem.find("a door that was not there"), std::string::npos) << "names this build's line";
  // Two frames of slack are allowed between the divergence and the stop.
  EXPECT_LE(dw::Time::frameCount, 5) << "the replay stops once it no longer matches";
}

TEST_F(RunRecordTest, DamagedOrHostileFilesAreRefusedNamingTheLineAndField) {
  const std::string header = R"({"format":"duskwell-run","version":1,"options":{}})";
  struct Case {
    std::string text;
    const char* error;
  };
  // The expected text is a fragment of the message. Some numbers are valid JSON but do not fit
  // their target: 1e300 overflows a float to infinity, 99999999999 is past 32 bits, and
  // 18446744073709551615 is 2^64 - 1, which would turn into -1 in a signed 64-bit integer. The two
  // cases made of brackets test separate limits: 70000 characters are too long, while 60000 pass
  // the length check and fail on depth.
  const Case cases[] = {
      {"", "empty, not a recorded run"},
      {"PK\x03\x04 zip", "line 1: is not JSON"},
      {R"({"format":"other","version":1,"options":{}})", "field \"format\""},
      {R"({"format":"duskwell-run","version":2,"options":{}})", "field \"version\" 2 is newer than this build reads"},
      {R"({"format":"duskwell-run","version":1,"options":{"--seed":7}})", "field \"options.--seed\" must be a string"},
      {R"({"format":"duskwell-run","version":1,"options":{},"save":[["_Money","int","forty"]]})", "field \"save\" the value of \"_Money\""},
      {R"({"format":"duskwell-run","version":1,"options":{},"save":[["_Money","bool",1]]})", "field \"save\""},
      {header + "\n" + R"({"f":3,"event":"key","name":"w","value":1})", "no end entry (the recording was cut short)"},
      {header + "\n" + R"({"f":3,"event":"teleport"})" + "\n{\"end\":4}", "line 2: field \"event\" names no kind"},
      {header + "\n" + R"({"f":3,"event":"key","name":"w","warp":1})", "line 2: field \"warp\" is not a field"},
      {header + "\n" + R"({"f":3,"event":"mouseMove","pos":[1]})", "line 2: field \"pos\" must be [x, y]"},
      {header + "\n" + R"({"f":3,"event":"mouseMove","delta":[1,1e300]})", "line 2: field \"delta\" must be a finite number"},
      {header + "\n" + R"({"f":3,"event":"mouseButton","code":99999999999})", "line 2: field \"code\" must be in"},
      {header + "\n" + R"({"f":-1,"event":"key","name":"w"})", "line 2: field \"f\" must be in"},
      {header + "\n" + R"({"f":18446744073709551615,"event":"key","name":"w"})", "line 2: field \"f\" must be in"},
      {header + "\n" + R"({"f":5,"event":"key","name":"w"})" + "\n" + R"({"f":4,"event":"key","name":"w"})",
       "line 3: field \"f\" must be in 5.."},
      {header + "\n" + R"({"f":5,"lines":2,"hash":"zz"})", "line 2: field \"hash\" must be up to 16 hex digits"},
      {header + "\n" + R"({"f":5,"dt":-1})", "line 2: field \"dt\" must be a frame step"},
      {header + "\n" + R"({"f":5,"note":"autoplay","text":3})", "line 2: field \"text\" must be a string"},
      {header + "\n" + R"({"f":5,"event":"key","name":")" + std::string(300, 'x') + "\"}", "line 2: field \"name\" is longer"},
      {header + "\n" + std::string(70000, '['), "line 2: is longer than"},
      {header + "\n" + std::string(30000, '[') + std::string(30000, ']'), "line 2: nests deeper"},
      {header + "\n" + R"({"end":4})" + "\n" + R"({"f":5,"event":"key","name":"w"})", "line 3: follows the end"},
      {header + "\n[1,2]", "line 2: is not an object"},
      {header + "\n" + R"({"end":99999999999})", "line 2: field \"end\" must be in 0..5184000"},
  };
  for (const Case& c : cases) {
    // Cut to 120 characters, as some cases run to tens of thousands.
    SCOPED_TRACE(c.text.substr(0, 120));
    // The stream is a temporary, closed at the end of this statement, so the text is written out
    // before it is read.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    dw::RunRecording recording;
    std::string error;
    EXPECT_FALSE(dw::ReadRunRecording(file, recording, error));
    // Matches only at the start: the message has to open with the path.
    EXPECT_EQ(error.rfind(file, 0), 0u) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  dw::RunRecording recording;
  std::string error;
  EXPECT_FALSE(dw::ReadRunRecording(file + ".missing", recording, error));
  EXPECT_NE(error.find(".missing: cannot read"), std::string::npos) << error;
}

}  // namespace

// A night the bot played, recorded and played back by the game itself: the replay must trace the
// same lines, and a recording that no longer matches must say at which frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;

// Keeps only the lines that start with "t=", so other output of the game doesn't take part in the
// comparison.
std::vector<std::string> TraceLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("t=", 0) == 0) lines.push_back(line);
  return lines;
}

std::vector<std::string> FileLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::trunc);
  for (const std::string& l : lines) out << l << '\n';
}

// Reads the bytes unchanged, so that a rewrite that altered only line ends would show as well.
std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Compares line by line before comparing the counts, so a failure names the first line that
// differs. A trace cut short or running on is caught by the last check.
void ExpectSameTrace(const std::string& recordedOut, const std::string& replayedOut) {
  const std::vector<std::string> want = TraceLines(recordedOut), got = TraceLines(replayedOut);
  // Two empty traces would be equal, so the recorded one must have real content first.
  ASSERT_GT(want.size(), 100u);
  for (size_t i = 0; i < std::min(want.size(), got.size()); ++i) ASSERT_EQ(got[i], want[i]) << "trace line " << i + 1;
  EXPECT_EQ(got.size(), want.size());
}

// The tests share one recorded night and only read it; altered copies go to files with other
// names. The suite's setup doesn't judge the recording run, so tests that depend on its result
// check recorded.code themselves.
class NightReplayTest : public ::testing::Test {
 protected:
  // One recorded night for the suite: the bot's run takes seconds.
  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("dw_replay_" + std::to_string(::getpid()));
    // Process numbers come round again, so a folder left by an earlier run is cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    recorded = Game("--headless --scene Lobby --autoplay --trace --save-dir " + (dir / "save").string() + " --record " +
                    Recording().string());
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }
  static fs::path Recording() { return dir / "night.rec"; }
  static dwtest::CommandRun Game(const std::string& args, bool withErrors = false) {
    // Error output is dropped unless asked for. Trace comparisons read standard output alone,
    // while tests that look for an error message need both streams.
    return dwtest::RunCommand(std::string(DW_GAME_BINARY) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null"));
  }

  static inline fs::path dir;
  static inline dwtest::CommandRun recorded;
};

TEST_F(NightReplayTest, AReplayedNightTracesTheSameLines) {
  ASSERT_EQ(recorded.code, 0) << recorded.out;
  ASSERT_NE(recorded.out.find("autoplay: result=Win"), std::string::npos) << "the bot played the night through";
  // The command gives no scene and no --autoplay: what shapes the run has to come from the
  // recording.
  const dwtest::CommandRun replayed = Game("--replay " + Recording().string() + " --trace");
  EXPECT_EQ(replayed.code, 0);
  ExpectSameTrace(recorded.out, replayed.out);
}

// The player's moved controls ride in the recording: the replay presses the recorded keys and
// they do the same, with no settings file or with another one, which it never writes.
TEST_F(NightReplayTest, MovedControlsReplayWithoutTheSettingsFile) {
  const fs::path mine = dir / "mine.json", other = dir / "other.json", rec = dir / "moved.rec";
  std::ofstream(mine) << R"({"bindings": {"jump": ["key:j", "pad:a"], "interact": ["key:k", "pad:x"]}})";
  const dwtest::CommandRun moved = Game("--headless --scene Lobby --autoplay --trace --settings " + mine.string() +
                                        " --save-dir " + (dir / "save-moved").string() + " --record " + rec.string());
  ASSERT_EQ(moved.code, 0) << moved.out;
  const std::vector<std::string> recording = FileLines(rec);
  // Makes sure the moved key was really pressed. Otherwise the replays below could succeed without
  // showing anything about moved controls.
  ASSERT_TRUE(std::ranges::any_of(recording, [](const std::string& l) {
    return l.find(R"("event":"key")") != std::string::npos && l.find(R"("name":"k")") != std::string::npos;
  })) << "the bot interacts on the moved key";

  const dwtest::CommandRun bare = Game("--replay " + rec.string() + " --trace");
  EXPECT_EQ(bare.code, 0);
  ExpectSameTrace(moved.out, bare.out);

  // This file puts interact on l while the recording has it on k, so the trace matches only if the
  // recorded binding wins.
  const std::string otherText = R"({"bindings": {"interact": ["key:l"]}})";
  std::ofstream(other) << otherText;
  const dwtest::CommandRun withOther = Game("--replay " + rec.string() + " --trace --settings " + other.string());
  EXPECT_EQ(withOther.code, 0);
  ExpectSameTrace(moved.out, withOther.out);
  EXPECT_EQ(FileText(other), otherText) << "a replay never writes the player's settings";

  // Without the recorded bindings (an older build's file) the same presses play the defaults.
  std::vector<std::string> lines = recording;
  // The first line of a recording is its header. erase returns how many entries it removed, so 1
  // proves that the bindings were stored there.
  nlohmann::json header = nlohmann::json::parse(lines[0]);
  ASSERT_EQ(header["options"].erase("bindings"), 1u);
  lines[0] = header.dump();
  WriteLines(dir / "defaults.rec", lines);
  const dwtest::CommandRun defaults = Game("--replay " + (dir / "defaults.rec").string(), true);
  // Code 3 is a replay that ran but diverged, here because the recorded presses no longer do the
  // same things. Code 2, below, is a recording that was refused.
  EXPECT_EQ(defaults.code, 3) << defaults.out;

  // The bindings sit in the header as a string of JSON, not as a nested object. Entry 1, counted
  // from zero, is the number 7 where a binding's text belongs, and the message has to point at it.
  header["options"]["bindings"] = R"({"interact": ["key:k", 7]})";
  lines[0] = header.dump();
  WriteLines(dir / "damaged.rec", lines);
  const dwtest::CommandRun damaged = Game("--replay " + (dir / "damaged.rec").string(), true);
  EXPECT_EQ(damaged.code, 2) << damaged.out;
  EXPECT_NE(damaged.out.find(R"(damaged.rec: option "bindings": "interact"[1] is not a binding)"), std::string::npos)
      << damaged.out;
}

// A recording from a build whose run went otherwise: the hash of one frame in the middle no
// longer matches, nor does a run missing one of the bot's key presses.
TEST_F(NightReplayTest, ARunThatNoLongerMatchesSaysWhereItDiverged) {
  ASSERT_EQ(recorded.code, 0);
  std::vector<std::string> lines = FileLines(Recording());
  // Remembers which lines carry a hash, so that the one changed lies in the middle of the night,
  // with matching frames before it.
  std::vector<size_t> hashLines;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find("\"hash\"") != std::string::npos) hashLines.push_back(i);
  ASSERT_GT(hashLines.size(), 20u);
  std::string& middle = lines[hashLines[hashLines.size() / 2]];
  // Cuts out the frame number after "f":, which is four characters long. In {"f":120,"hash":...
  // the key is found at 1 and the comma at 8, so 8 - 1 - 4 = 3 characters are taken: 120.
  const std::string frame = middle.substr(middle.find("\"f\":") + 4, middle.find(',', middle.find("\"f\":")) - middle.find("\"f\":") - 4);
  std::vector<std::string> otherBuild = lines;
  std::string& changed = otherBuild[hashLines[hashLines.size() / 2]];
  // Skips the eight characters of "hash":" and overwrites the first four of the value, leaving the
  // line's length and form as they were.
  changed.replace(changed.find("\"hash\":\"") + 8, 4, "0000");
  WriteLines(dir / "other-build.rec", otherBuild);
  const dwtest::CommandRun other = Game("--replay " + (dir / "other-build.rec").string(), true);
  EXPECT_EQ(other.code, 3) << other.out;
  // The space after the number stops frame 12 from matching a report of frame 120.
  EXPECT_NE(other.out.find("other-build.rec: diverged at frame " + frame + " "), std::string::npos) << other.out;

  std::vector<std::string> noPress;
  bool dropped = false;
  for (const std::string& l : lines) {
    // Leaves out just the first key press. Its release stays in the file, and so do the hashes,
    // which now describe a run this input no longer produces.
    if (!dropped && l.find("\"event\":\"key\"") != std::string::npos && l.find("\"value\":1") != std::string::npos) {
      dropped = true;
      continue;
    }
    noPress.push_back(l);
  }
  WriteLines(dir / "no-press.rec", noPress);
  const dwtest::CommandRun missing = Game("--replay " + (dir / "no-press.rec").string(), true);
  EXPECT_EQ(missing.code, 3) << missing.out;
  EXPECT_NE(missing.out.find("no-press.rec: diverged at frame"), std::string::npos) << missing.out;
}

TEST_F(NightReplayTest, ABadRecordingIsAnErrorNamingFileAndLine) {
  std::vector<std::string> lines = FileLines(Recording());
  ASSERT_GT(lines.size(), 3u);
  lines[2] = R"({"f":1,"event":"key","name":"w","value":"down"})";
  WriteLines(dir / "bad.rec", lines);
  const dwtest::CommandRun bad = Game("--replay " + (dir / "bad.rec").string(), true);
  EXPECT_EQ(bad.code, 2) << bad.out;
  EXPECT_NE(bad.out.find("bad.rec line 3: field \"value\" must be a whole number"), std::string::npos) << bad.out;
  // A recording may set only the options that shape a run, never where files go.
  lines = FileLines(Recording());
  // The option's name with its quotes is nine characters. Only the name changes, so the header
  // stays readable and the refusal is about the option itself.
  lines[0].replace(lines[0].find("\"--scene\""), 9, "\"--record\"");
  WriteLines(dir / "hostile.rec", lines);
  const dwtest::CommandRun hostile = Game("--replay " + (dir / "hostile.rec").string(), true);
  EXPECT_EQ(hostile.code, 2) << hostile.out;
  EXPECT_NE(hostile.out.find("hostile.rec: option \"--record\" is not one a recording may set"), std::string::npos)
      << hostile.out;
}

}  // namespace

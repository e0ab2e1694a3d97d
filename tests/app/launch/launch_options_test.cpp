// Command lines that once ran forever, or quietly used the player's real save folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game/launch_options.h"
#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;

// Gives a test its own folder, named after the process number so that test processes running side
// by side don't share one. It holds a real folder, saves, and an ordinary file, plain-file, to
// offer where a folder is wanted.
class LaunchOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dw_launch_" + std::to_string(::getpid()));
    fs::create_directories(dir / "saves");
    std::ofstream(dir / "plain-file") << "x";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// Feeds the parser one bad value at a time, then one good command line. A refusal is an empty
// result plus a message that contains the expected fragment.
TEST_F(LaunchOptionsTest, BadValuesAreErrorsNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The rows probe the edges: nan and inf can be read as numbers, 1e999 is too large for a double,
  // an inset list needs exactly four parts with none blank or negative, and 400x has a letter
  // after its number.
  const Case cases[] = {
      {{"--seconds", "nan"}, "--seconds needs a number >= 0"},
      {{"--seconds", "inf"}, "--seconds needs a number >= 0"},
      {{"--seconds", "-inf"}, "--seconds needs a number >= 0"},
      {{"--seconds", "1e999"}, "--seconds needs a number >= 0"},
      {{"--save-dir", ""}, "--save-dir needs a folder"},
      {{"--save-dir", (dir / "plain-file").string()}, "not a folder"},
      {{"--max-image-size", "0"}, "--max-image-size needs a size in pixels"},
      {{"--safe-area", "90,0,0"}, "--safe-area needs four insets"},
      {{"--safe-area", "90,0,0,0,0"}, "--safe-area needs four insets"},
      {{"--safe-area", "-1,0,0,0"}, "--safe-area needs four insets"},
      {{"--safe-area", "90,,0,0"}, "--safe-area needs four insets"},
      {{"--safe-area", "9000,0,0,0"}, "--safe-area needs four insets"},
      {{"--dpi", "20"}, "--dpi needs the screen's dots per inch"},
      {{"--dpi", "400x"}, "--dpi needs the screen's dots per inch"},
  };
  for (const Case& c : cases) {
    // Reads args[1], so a row needs both an option and a value.
    SCOPED_TRACE(c.args[0] + " '" + c.args[1] + "'");
    std::string error;
    EXPECT_FALSE(duskwell::ParseLaunchOptions(c.args, error).has_value());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  // The second --save-dir wins over the first. Its folder doesn't exist, which is accepted, while
  // plain-file above exists but is refused.
  auto ok = duskwell::ParseLaunchOptions({"--seconds", "2.5", "--save-dir", (dir / "saves").string(), "--save-dir",
                                          (dir / "not-yet").string(), "--max-image-size", "2048", "--safe-area", "90,0,12,30", "--dpi", "405"},
                                         error);
  ASSERT_TRUE(ok.has_value()) << error;
  EXPECT_EQ(ok->seconds, 2.5);
  EXPECT_EQ(ok->saveDir, (dir / "not-yet").string()) << "a missing folder is made on the first save";
  EXPECT_EQ(ok->maxImageSide, 2048);
  // The four insets are copied into a vector so that their contents are compared, not the array's
  // address.
  EXPECT_EQ((std::vector<int>(ok->safeArea, ok->safeArea + 4)), (std::vector<int>{90, 0, 12, 30}));
  EXPECT_TRUE(ok->safeAreaGiven) << "a given inset overrides the platform's";
  EXPECT_EQ(ok->dpi, 405);
}

// The game itself stops at once with exit code 2 and says why.
TEST_F(LaunchOptionsTest, TheGameExitsWithCodeTwo) {
  // Runs the real binary, because the exit code can't be seen from the parser. The '' reaches the
  // game as an empty argument.
  for (const std::string& args : {std::string("--headless --seconds nan"), std::string("--headless --save-dir ''"),
                                  "--headless --save-dir " + (dir / "plain-file").string()}) {
    SCOPED_TRACE(args);
    const dwtest::CommandRun run = dwtest::RunCommand(std::string(DW_GAME_BINARY) + " " + args + " 2>&1");
    EXPECT_EQ(run.code, 2) << run.out;
    // "--s" begins both --seconds and --save-dir, so one check fits all the rows; 2>&1 lets it
    // find the message on either stream.
    EXPECT_NE(run.out.find("duskwell: --s"), std::string::npos) << run.out;
  }
}

// Unknown options and options without their value are refused by name, not taken as something else.
TEST_F(LaunchOptionsTest, UnknownOptionsAndMissingValuesAreErrors) {
  // In turn: a misspelt name, an option without its value, a stray word, and two options that
  // can't be combined.
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"--headles"}, {"--frames"}, {"--headless", "Lobby"}, {"--record", "a", "--replay", "b"}}) {
    SCOPED_TRACE(args[0]);
    std::string error;
    EXPECT_FALSE(duskwell::ParseLaunchOptions(args, error).has_value());
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  // --dump-strings may be followed by a language, but must not swallow the next option: --no-vsync
  // still switches vsync off here, while the plain word German below is taken.
  auto pet = duskwell::ParseLaunchOptions({"--autoplay-pet", "--dump-strings", "--no-vsync"}, error);
  ASSERT_TRUE(pet.has_value()) << error;
  EXPECT_TRUE(pet->autoplay) << "a pet outing is an autoplay";
  EXPECT_TRUE(pet->dumpStrings);
  EXPECT_EQ(pet->dumpStringsLang, "");
  EXPECT_FALSE(pet->vsync);
  auto lang = duskwell::ParseLaunchOptions({"--dump-strings", "German", "--frames", "3"}, error);
  ASSERT_TRUE(lang.has_value()) << error;
  EXPECT_EQ(lang->dumpStringsLang, "German");
  EXPECT_EQ(lang->frames, 3);
}

// Every option in --help says what it does.
TEST_F(LaunchOptionsTest, HelpDescribesEveryOption) {
  const dwtest::CommandRun run = dwtest::RunCommand(std::string(DW_GAME_BINARY) + " --help");
  EXPECT_EQ(run.code, 0);
  int options = 0;
  size_t start = 0;
  while (start < run.out.size()) {
    size_t end = run.out.find('\n', start);
    // Output without a final newline still yields its last line; start then passes the end and the
    // loop stops.
    if (end == std::string::npos) end = run.out.size();
    const std::string line = run.out.substr(start, end - start);
    const std::string next = end < run.out.size() ? run.out.substr(end + 1, run.out.find('\n', end + 1) - end - 1) : "";
    start = end + 1;
    if (line.rfind("  -", 0) != 0) continue;
    ++options;
    // "  --name VALUE      What it does", or a long name alone with the description on the next line.
    const size_t gap = line.find("  ", 2);
    const bool described = gap != std::string::npos && line.find_first_not_of(' ', gap) != std::string::npos;
    const size_t wrapped = next.find_first_not_of(' ');
    // A wrapped description must be indented by more than 20 columns, so another option line,
    // which starts at column 2, doesn't pass for one.
    EXPECT_TRUE(described || (wrapped != std::string::npos && wrapped > 20)) << line;
  }
  // Without a minimum count, a change in the help's layout could leave the loop with nothing to
  // check and the test would still pass.
  EXPECT_GE(options, 25) << run.out;
}

}  // namespace

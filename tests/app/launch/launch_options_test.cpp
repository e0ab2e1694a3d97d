// Command lines that once ran forever, or quietly used the player's real save folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game/launch_options.h"

namespace {

namespace fs = std::filesystem;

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

TEST_F(LaunchOptionsTest, BadValuesAreErrorsNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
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
    SCOPED_TRACE(c.args[0] + " '" + c.args[1] + "'");
    std::string error;
    EXPECT_FALSE(duskwell::ParseLaunchOptions(c.args, error).has_value());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  auto ok = duskwell::ParseLaunchOptions({"--seconds", "2.5", "--save-dir", (dir / "saves").string(), "--save-dir",
                                          (dir / "not-yet").string(), "--max-image-size", "2048", "--safe-area", "90,0,12,30", "--dpi", "405"},
                                         error);
  ASSERT_TRUE(ok.has_value()) << error;
  EXPECT_EQ(ok->seconds, 2.5);
  EXPECT_EQ(ok->saveDir, (dir / "not-yet").string()) << "a missing folder is made on the first save";
  EXPECT_EQ(ok->maxImageSide, 2048);
  EXPECT_EQ((std::vector<int>(ok->safeArea, ok->safeArea + 4)), (std::vector<int>{90, 0, 12, 30}));
  EXPECT_TRUE(ok->safeAreaGiven) << "a given inset overrides the platform's";
  EXPECT_EQ(ok->dpi, 405);
}

// The game itself stops at once with exit code 2 and says why.
TEST_F(LaunchOptionsTest, TheGameExitsWithCodeTwo) {
  for (const std::string& args : {std::string("--headless --seconds nan"), std::string("--headless --save-dir ''"),
                                  "--headless --save-dir " + (dir / "plain-file").string()}) {
    SCOPED_TRACE(args);
    const std::string command = std::string(DW_GAME_BINARY) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 2) << output;
    EXPECT_NE(output.find("duskwell: --s"), std::string::npos) << output;
  }
}

}  // namespace

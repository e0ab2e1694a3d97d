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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " '" + c.args[1] + "'");
    std::string error;
    EXPECT_FALSE(duskwell::ParseLaunchOptions(c.args, error).has_value());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  auto ok = duskwell::ParseLaunchOptions({"--seconds", "2.5", "--save-dir", (dir / "saves").string(), "--save-dir",
                                          (dir / "not-yet").string(), "--max-image-size", "2048", "--safe-area", "90,0,12,30"},
                                         error);
  ASSERT_TRUE(ok.has_value()) << error;
  EXPECT_EQ(ok->seconds, 2.5);
  EXPECT_EQ(ok->saveDir, (dir / "not-yet").string()) << "a missing folder is made on the first save";
  EXPECT_EQ(ok->maxImageSide, 2048);
  EXPECT_EQ((std::vector<int>(ok->safeArea, ok->safeArea + 4)), (std::vector<int>{90, 0, 12, 30}));
}

struct GameRun {
  int code = -1;
  std::string output;
};

GameRun RunGame(const std::string& args) {
  GameRun r;
  const std::string command = std::string(DW_GAME_BINARY) + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
  return r;
}

// The game itself stops at once with exit code 2 and says why.
TEST_F(LaunchOptionsTest, TheGameExitsWithCodeTwo) {
  for (const std::string& args : {std::string("--headless --seconds nan"), std::string("--headless --save-dir ''"),
                                  "--headless --save-dir " + (dir / "plain-file").string()}) {
    SCOPED_TRACE(args);
    const GameRun r = RunGame(args);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("duskwell: --s"), std::string::npos) << r.output;
  }
}

// A frame-time record that cannot be written fails the run, naming the file.
TEST_F(LaunchOptionsTest, FrameTimesAreWrittenOrTheRunFails) {
  const std::string base = "--headless --scene EngineCheck --frames 5 --save-dir " + (dir / "saves").string() + " --frame-times ";
  const fs::path file = dir / "times.csv";
  GameRun r = RunGame(base + file.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("frame times: 4 frames"), std::string::npos) << r.output;
  std::ifstream in(file);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(lines, 1 + 5);

  const std::string missing = (dir / "no-folder" / "times.csv").string();
  r = RunGame(base + missing);
  EXPECT_NE(r.code, 0) << r.output;
  EXPECT_NE(r.output.find(missing), std::string::npos) << r.output;
}

}  // namespace

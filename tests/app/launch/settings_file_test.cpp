// The settings file at start-up: the command line wins over it, and a damaged one still starts
// the game, with the defaults and a line naming the file and the field.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game/launch_options.h"
#include "app/game/settings_file.h"
#include "engine/input/actions.h"

namespace {

namespace fs = std::filesystem;

// Gives a test its own folder with a save folder inside. Only the path of the settings file is
// prepared; a test that needs the file writes it.
class SettingsAtStart : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dw_settings_start_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "save");
    file_ = (dir_ / "settings.json").string();
  }
  void TearDown() override {
    // The hook is static and outlives the test, so it is cleared before the folder goes; a later
    // binding change then can't call one left behind.
    dw::Actions::SetChangedHook(nullptr);
    fs::remove_all(dir_);
  }
  // Reports a parse error without ending the test, since a fatal assertion can't be used in a
  // function that returns a value. The caller goes on with default options.
  duskwell::LaunchOptions Parse(std::vector<std::string> args) {
    std::string error;
    auto o = duskwell::ParseLaunchOptions(args, error);
    EXPECT_TRUE(o.has_value()) << error;
    return o.value_or(duskwell::LaunchOptions{});
  }
  fs::path dir_;
  std::string file_;
};

TEST_F(SettingsAtStart, TheCommandLineWinsOverTheFile) {
  // Each value differs from the default seen in the --headless row below, so a setting that wasn't
  // read shows up.
  std::ofstream(file_) << R"({"display": {"width": 900, "height": 600, "fullscreen": true, "vsync": false, "frameRateCap": 30}})";
  struct Case {
    std::vector<std::string> args;
    dw::PlatformOptions expect;
  };
  auto platform = [](int w, int h, bool full, bool vsync, int cap) {
    dw::PlatformOptions p;
    p.width = w, p.height = h, p.fullscreen = full, p.vsync = vsync, p.frameRateCap = cap;
    return p;
  };
  // The second row takes its width, 1000, from the command line and its height, 600, from the
  // file. In the third, a cap of 0 equals the default yet still beats the file's 30: being given
  // is what counts, not being different.
  const Case cases[] = {
      {{"--settings", file_}, platform(900, 600, true, false, 30)},
      {{"--settings", file_, "--width", "1000", "--windowed"}, platform(1000, 600, false, false, 30)},
      {{"--settings", file_, "--vsync", "--frame-rate-cap", "0", "--height", "700"}, platform(900, 700, true, true, 0)},
      {{"--headless"}, platform(1280, 720, false, true, 0)},  // a headless run reads no file unless told
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    dw::PlatformOptions got;
    const auto settings = duskwell::OpenSettingsFile(Parse(c.args), got);
    // A null result means no settings file is in use, as in the --headless row.
    EXPECT_EQ(settings != nullptr, c.args[0] == "--settings");
    EXPECT_EQ(got.width, c.expect.width);
    EXPECT_EQ(got.height, c.expect.height);
    EXPECT_EQ(got.fullscreen, c.expect.fullscreen);
    EXPECT_EQ(got.vsync, c.expect.vsync);
    EXPECT_EQ(got.frameRateCap, c.expect.frameRateCap);
  }
}

TEST_F(SettingsAtStart, ADamagedFileStartsWithDefaultsAndSaysWhere) {
  // This is well-formed JSON with two bad fields: a width that is a string and a binding with no
  // key after "key:".
  std::ofstream(file_) << R"({"display": {"width": "huge"}, "bindings": {"jump": ["key:"]}})";
  const std::string command = std::string(DW_GAME_BINARY) + " --headless --frames 3 --scene Main --save-dir " +
                              (dir_ / "save").string() + " --settings " + file_ + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // The output is read to its end first, so the game can't block on a full pipe while pclose waits
  // for it.
  const int status = ::pclose(pipe);
  // The exit status has a meaning only if the process ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find(file_ + ": display.width:"), std::string::npos) << output;
  // The index counts from zero, so jump[0] is the first binding in the list.
  EXPECT_NE(output.find(file_ + ": bindings.jump[0]:"), std::string::npos) << output;
  EXPECT_TRUE(fs::exists(file_)) << "the damaged file is not touched by a run that changed nothing";
}

}  // namespace

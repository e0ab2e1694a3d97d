// The settings file: what a player or a crash can leave in it, and a rebinding across restarts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/actions.h"
#include "engine/runtime/user_settings.h"

namespace {

namespace fs = std::filesystem;
using dw::Actions;
using dw::DisplaySettings;
using dw::UserSettings;

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dw-settings-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    path_ = (dir_ / "Duskwell" / "settings.json").string();
    DefineActions();
    previous_ = dw::SetLogSink([this](dw::LogLevel level, std::string_view text) {
      if (level == dw::LogLevel::Error) errors_.emplace_back(text);
    });
  }
  void TearDown() override {
    dw::SetLogSink(previous_);
    Actions::Reset();
    fs::remove_all(dir_);
  }
  // What a new process defines before it reads the file.
  static void DefineActions() {
    Actions::Reset();
    Actions::Define("jump", {"key:space", "pad:a"});
    Actions::Define("move forward", {"key:w"});
  }
  void Write(const std::string& text) {
    fs::create_directories(fs::path(path_).parent_path());
    std::ofstream(path_) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
  std::string path_;
  std::vector<std::string> errors_;
  dw::LogSink previous_;
};

TEST_F(SettingsFile, DefaultPathFollowsXdgConfigHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(UserSettings::DefaultPath(), "/tmp/cfg/Duskwell/settings.json");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // ignored, as the rules say
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(UserSettings::DefaultPath(), "/home/p/.config/Duskwell/settings.json");
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", home.c_str(), 1);
}

// A key moved in one run is there in the next; the file reads as text.
TEST_F(SettingsFile, RebindingAndDisplaySurviveARestart) {
  {
    UserSettings settings(path_);
    ASSERT_TRUE(settings.Load()) << "no file yet: defaults, no complaint";
    Actions::SetChangedHook([&] { settings.Save(); });
    settings.display.fullscreen = true;
    settings.display.frameRateCap = 90;
    ASSERT_TRUE(Actions::Rebind("jump", "key:j"));  // saved by the hook
  }
  EXPECT_NE(Read(path_).find("\"key:j\""), std::string::npos) << Read(path_);

  DefineActions();  // the next process
  ASSERT_EQ(Actions::Bindings("jump"), (std::vector<std::string>{"key:space", "pad:a"}));
  UserSettings next(path_);
  ASSERT_TRUE(next.Load());
  EXPECT_EQ(Actions::Bindings("jump"), (std::vector<std::string>{"key:j", "pad:a"}));
  EXPECT_TRUE(next.display.fullscreen);
  EXPECT_EQ(next.display.frameRateCap, 90);
  EXPECT_TRUE(errors_.empty());
}

// Each damaged field is reported with the file and the field and keeps its default; the rest
// of the file still counts.
TEST_F(SettingsFile, DamagedFieldsFallBackToDefaultsWithALogLine) {
  struct Case {
    const char* file;
    const char* field;  // in the log line
    bool jumpStillRead;
  };
  const Case cases[] = {
      {R"({"display": {"width": "wide"}, "bindings": {"jump": ["key:j"]}})", "display.width", true},
      {R"({"display": {"width": 10}, "bindings": {"jump": ["key:j"]}})", "display.width", true},
      {R"({"display": {"vsync": 1}, "bindings": {"jump": ["key:j"]}})", "display.vsync", true},
      {R"({"display": {"frameRateCap": -5}, "bindings": {"jump": ["key:j"]}})", "display.frameRateCap", true},
      {R"({"display": [], "bindings": {"jump": ["key:j"]}})", "display", true},
      {R"({"bindings": {"fly": ["key:f"], "jump": ["key:j"]}})", "bindings.fly", true},
      {R"({"bindings": {"jump": ["key:j", "pad:zz"]}})", "bindings.jump[1]", false},
      {R"({"bindings": {"jump": "key:j"}})", "bindings.jump", false},
      {R"({"display": {"width": 800}, "bindings": {"jump": ["key:j"]}, "colour": 3})", "colour", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    DefineActions();
    errors_.clear();
    Write(c.file);
    UserSettings settings(path_);
    EXPECT_FALSE(settings.Load());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(path_), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(std::string(c.field) + ":"), std::string::npos) << errors_[0];
    EXPECT_EQ(Actions::Bindings("jump")[0], c.jumpStillRead ? "key:j" : "key:space");
    if (std::string(c.field).starts_with("display.")) EXPECT_EQ(settings.display, DisplaySettings{});
  }
}

// A file that is not JSON at all: defaults throughout, and the next save keeps the damaged
// file aside instead of writing over what the player had.
TEST_F(SettingsFile, UnreadableFileGivesDefaultsAndIsKeptAsideOnSave) {
  const std::string damaged = "{\"display\": {\"width\": 1920, \"hei";
  Write(damaged);
  UserSettings settings(path_);
  EXPECT_FALSE(settings.Load());
  ASSERT_EQ(settings.Problems().size(), 1u);
  EXPECT_NE(settings.Problems()[0].find("not valid JSON"), std::string::npos);
  EXPECT_EQ(settings.display, DisplaySettings{});
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(Read(path_ + ".damaged-1"), damaged);
  UserSettings again(path_);
  EXPECT_TRUE(again.Load()) << "what was saved reads back clean";
}

TEST_F(SettingsFile, SaveIntoAPlaceThatIsNotAFolderFailsAndSaysWhy) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "Duskwell") << "a file where the folder should be";
  UserSettings settings(path_);
  std::string error;
  EXPECT_FALSE(settings.Save(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(errors_.empty());
}

}  // namespace

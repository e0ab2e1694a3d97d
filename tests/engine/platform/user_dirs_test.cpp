/*
 * Checks where saves go by default and how folders are created. The first test steers the default
 * through environment variables, which EnvVar puts back; the second works in a real scratch
 * folder.
 */
#include "engine/platform/user_dirs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "engine/platform/save_test_support.h"

namespace {

class EnvVar {
 public:
  // Keeps the name pointer, so the name must outlive the object, as a literal does. The value is
  // copied because a later setenv may invalidate it.
  explicit EnvVar(const char* name) : name_(name) {
    if (const char* v = getenv(name)) saved_ = v;
  }
  ~EnvVar() {
    if (saved_)
      setenv(name_, saved_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // Null removes the variable.
  void Set(const char* v) { v ? setenv(name_, v, 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(UserDirsTest, SaveFolderFollowsXdgThenHome) {
  EnvVar xdg("XDG_DATA_HOME");
  EnvVar home("HOME");
  home.Set("/home/tester");
  xdg.Set("/data/xdg");
  EXPECT_EQ(dw::DefaultSaveDirectory(), "/data/xdg/Duskwell");
  xdg.Set("relative/path");  // not absolute: ignored
  EXPECT_EQ(dw::DefaultSaveDirectory(), "/home/tester/.local/share/Duskwell");
  xdg.Set(nullptr);
  EXPECT_EQ(dw::DefaultSaveDirectory(), "/home/tester/.local/share/Duskwell");
}

TEST(UserDirsTest, EnsureDirectoryCreatesParentsAndRefusesFiles) {
  savetest::ScratchDir dir;
  std::string error;
  EXPECT_TRUE(dw::EnsureDirectory(dir.File("a/b/c"), error));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("a/b/c")));
  EXPECT_TRUE(dw::EnsureDirectory(dir.File("a/b/c"), error));  // already there
  // A regular file blocks the path both as the folder itself and as a parent.
  savetest::WriteBytes(dir.File("file"), {'x'});
  EXPECT_FALSE(dw::EnsureDirectory(dir.File("file"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(dw::EnsureDirectory(dir.File("file/sub"), error));
}

}  // namespace

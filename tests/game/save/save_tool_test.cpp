/*
 * Runs the save tool in process on a scratch directory and checks its exit codes, its output and
 * the files it leaves. The codes form a small scheme: 0 for success, 1 when the save itself is
 * damaged or unreadable, 2 for a wrong command line. Tests that need to know what is really stored
 * open the files anew through Store().
 */
#include "app/save_tool/save_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/platform/save_store.h"
#include "engine/platform/save_test_support.h"
#include "game/core/save/SPlayerPrefs.h"

namespace {

struct ToolRun {
  int code;
  std::string out, err;
};

class SaveToolTest : public ::testing::Test {
 protected:
  ToolRun Tool(std::vector<std::string> args) {
    // The directory goes in front of the command, so each run works on this test's files and not
    // on a player's save.
    args.insert(args.begin(), {"--save-dir", dir.path()});
    std::ostringstream out, err;
    int code = duskwell::RunSaveTool(args, out, err);
    return {code, out.str(), err.str()};
  }
  dw::SaveStore Store() { return dw::SaveStore({dir.path(), "save.dat", duskwell::SPlayerPrefs::Password()}); }

  savetest::ScratchDir dir;
  savetest::LogCapture log;
};

TEST_F(SaveToolTest, SetThenDumpShowsEveryKeyWithTypeAndValue) {
  EXPECT_EQ(Tool({"set", "_Money", "int", "-40"}).code, 0);
  EXPECT_EQ(Tool({"set", "_Setup_Sensitivity", "float", "0.25"}).code, 0);
  // "--" ends the options; without it the value, which begins with dashes, would be taken for one.
  EXPECT_EQ(Tool({"set", "_BackPack", "string", "--", "--odd name:1;"}).code, 0);
  ToolRun dump = Tool({"dump"});
  EXPECT_EQ(dump.code, 0);
  EXPECT_EQ(dump.out, "_BackPack\tstring\t\"--odd name:1;\"\n_Money\tint\t-40\n_Setup_Sensitivity\tfloat\t0.25\n");
  EXPECT_EQ(Store().GetFloat("_Setup_Sensitivity"), 0.25f);  // what the game reads
}

TEST_F(SaveToolTest, BadCommandLinesAreUsageErrorsAndWriteNothing) {
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {},
           {"explode"},
           {"set", "k", "int"},
           {"set", "k", "bool", "true"},
           {"set", "k", "int", "12x"},
           {"set", "k", "int", "99999999999"},
           {"set", "k", "float", "nan"},
           {"dump", "extra"},
           {"verify", "--verbose"}}) {
    ToolRun r = Tool(args);
    EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
    EXPECT_FALSE(r.err.empty());
  }
  // Not even a rejected set leaves a file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("save.dat")));
}

TEST_F(SaveToolTest, VerifyExitCodeFollowsTheMainFile) {
  ToolRun fresh = Tool({"verify"});
  EXPECT_EQ(fresh.code, 0);
  EXPECT_NE(fresh.out.find("save.dat: missing"), std::string::npos);

  // The second set leaves a=1 as the backup, so after the main file is damaged the dump shows 1,
  // the older value, and not 2.
  Tool({"set", "a", "int", "1"});
  Tool({"set", "a", "int", "2"});
  ToolRun good = Tool({"verify"});
  EXPECT_EQ(good.code, 0);
  EXPECT_NE(good.out.find("save.dat: ok"), std::string::npos);
  EXPECT_NE(good.out.find("save.dat.bak: ok"), std::string::npos);

  std::vector<unsigned char> bytes = savetest::ReadBytes(dir.File("save.dat"));
  // One flipped bit is enough to fail the authentication.
  bytes[bytes.size() - 3] ^= 0x10;
  savetest::WriteBytes(dir.File("save.dat"), bytes);
  ToolRun bad = Tool({"verify"});
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.out.find("save.dat: damaged (authentication failed"), std::string::npos);
  ToolRun dump = Tool({"dump"});  // falls back to the backup
  EXPECT_EQ(dump.code, 0);
  EXPECT_EQ(dump.out, "a\tint\t1\n");
}

TEST_F(SaveToolTest, SetRefusesToStartOverAnUnreadableSaveUnlessForced) {
  savetest::WriteBytes(dir.File("save.dat"), {'j', 'u', 'n', 'k'});
  ToolRun refused = Tool({"set", "a", "int", "1"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(savetest::ReadBytes(dir.File("save.dat")), (std::vector<unsigned char>{'j', 'u', 'n', 'k'}));
  EXPECT_EQ(Tool({"dump"}).code, 1);

  // Force starts a new save, yet the unreadable bytes are kept under another name, which the last
  // check compares.
  EXPECT_EQ(Tool({"set", "a", "int", "1", "--force"}).code, 0);
  EXPECT_EQ(Store().GetInt("a"), 1);
  EXPECT_EQ(savetest::ReadBytes(dir.File("save.dat.damaged-1")), (std::vector<unsigned char>{'j', 'u', 'n', 'k'}));
}

}  // namespace

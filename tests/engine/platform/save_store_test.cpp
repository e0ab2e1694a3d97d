/*
 * Runs the save store against real files in a scratch folder and checks both what the getters
 * return and what is left on disk. Many tests write through one store and open another on the same
 * folder, because a new instance has to take its values from the files. Damage is done by editing
 * bytes between two instances. The rules under test are that a good main file becomes the backup
 * on the next write, that an unreadable file is moved aside under a numbered name, and that a
 * failed write leaves the earlier files alone.
 */
#include "engine/platform/save_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/resource.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <filesystem>

#include "engine/platform/save_file_format.h"
#include "engine/platform/save_test_support.h"

namespace {

using dw::SaveFileState;
using dw::SaveSource;
using dw::SaveStore;
using savetest::ReadBytes;
using savetest::WriteBytes;

using savetest::kPassword;

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder and an
// empty log. Passing another password to Config plays a build that cannot read the files of this
// one.
class SaveStoreTest : public ::testing::Test {
 protected:
  dw::SaveStoreConfig Config(std::string password = kPassword) const {
    return {dir.path(), "save.dat", std::move(password)};
  }
  std::string Main() const { return dir.File("save.dat"); }
  std::string Backup() const { return dir.File("save.dat.bak"); }

  savetest::ScratchDir dir;
  savetest::LogCapture log;
};

// Meant for ASCII needles: hay holds unsigned bytes and needle plain chars, which compare equal
// for sure only below 0x80.
bool Contains(const std::vector<unsigned char>& hay, std::string_view needle) {
  return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

TEST_F(SaveStoreTest, ValuesOfEveryTypeSurviveANewInstance) {
  {
    // The inner block destroys this store before the next one opens the same folder.
    SaveStore store(Config());
    EXPECT_EQ(store.LoadedFrom(), SaveSource::Defaults);
    EXPECT_FALSE(std::filesystem::exists(Main()));  // opening writes nothing
    // The numbers sit at the limits of their types, and 0.1f has no exact binary form, so a number
    // format that loses digits would fail the exact comparisons further down.
    EXPECT_TRUE(store.SetInt("max", INT_MAX));
    EXPECT_TRUE(store.SetInt("min", INT_MIN));
    EXPECT_TRUE(store.SetFloat("tenth", 0.1f));
    EXPECT_TRUE(store.SetFloat("tiny", -FLT_MIN));
    EXPECT_TRUE(store.SetFloat("huge", FLT_MAX));
    EXPECT_TRUE(store.SetString("text", "Zoë \"quoted\"\nline;with:marks"));
    EXPECT_TRUE(store.SetString("empty", ""));
    EXPECT_TRUE(store.SetString("", "empty key"));
  }
  SaveStore again(Config());
  EXPECT_EQ(again.LoadedFrom(), SaveSource::Main);
  EXPECT_EQ(again.GetInt("max"), INT_MAX);
  EXPECT_EQ(again.GetInt("min"), INT_MIN);
  EXPECT_EQ(again.GetFloat("tenth"), 0.1f);  // bit-exact, not merely close
  EXPECT_EQ(again.GetFloat("tiny"), -FLT_MIN);
  EXPECT_EQ(again.GetFloat("huge"), FLT_MAX);
  EXPECT_EQ(again.GetString("text"), "Zoë \"quoted\"\nline;with:marks");
  EXPECT_EQ(again.GetString("empty"), "");
  EXPECT_EQ(again.GetString(""), "empty key");
  EXPECT_FALSE(again.Has("absent"));

  std::vector<dw::SaveEntry> entries = again.Entries();
  // Eight keys were set, and the one with the empty name counts like the others.
  ASSERT_EQ(entries.size(), 8u);
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.key < b.key; }));
}

// The key of a fresh store is derived ahead on a worker: the write that follows (at once, while
// the worker may still run) uses the same salt and key, and a store without a password stays inert.
TEST_F(SaveStoreTest, PreparedWritesReadBackAndNeedAPassword) {
  {
    SaveStore store(Config());
    store.PrepareWrites();
    EXPECT_FALSE(std::filesystem::exists(Main()));
    EXPECT_TRUE(store.SetInt("coins", 30));
    store.PrepareWrites();  // a store with a file already: nothing new to derive
    EXPECT_TRUE(store.SetInt("coins", 31));
  }
  // If the key used for writing did not belong to the salt stored in the file, decryption would
  // fail here and the source would not be Main.
  SaveStore again(Config());
  EXPECT_EQ(again.LoadedFrom(), SaveSource::Main);
  EXPECT_EQ(again.GetInt("coins"), 31);

  // A folder of its own is needed, since the fixture's folder already holds the file written
  // above.
  savetest::ScratchDir other;
  SaveStore none({other.path(), "save.dat", ""});
  none.PrepareWrites();
  EXPECT_FALSE(none.SetInt("coins", 1));
  EXPECT_FALSE(std::filesystem::exists(other.File("save.dat")));
}

TEST_F(SaveStoreTest, ReadsOfAnotherTypeFindNothingAndSetReplacesTheType) {
  SaveStore store(Config());
  // A key holds one value of one type. The getters do not convert: the int 3 is no float and no
  // string, though Has still finds the key. Storing the string "3" then drops the int.
  store.SetInt("k", 3);
  EXPECT_EQ(store.GetFloat("k"), std::nullopt);
  EXPECT_EQ(store.GetString("k"), std::nullopt);
  EXPECT_TRUE(store.Has("k"));
  store.SetString("k", "3");
  EXPECT_EQ(store.GetInt("k"), std::nullopt);
  EXPECT_EQ(store.GetString("k"), "3");
}

TEST_F(SaveStoreTest, RefusesValuesTheFileCannotHold) {
  SaveStore store(Config());
  store.SetFloat("f", 2.0f);
  // JSON has no number for NaN or infinity, and the bytes FF FE cannot occur in UTF-8. A refused
  // set returns false and keeps what was there, so f stays 2.0 and s is never created.
  EXPECT_FALSE(store.SetFloat("f", NAN));
  EXPECT_FALSE(store.SetFloat("f", INFINITY));
  EXPECT_FALSE(store.SetString("s", std::string("\xff\xfe", 2)));
  EXPECT_EQ(store.GetFloat("f"), 2.0f);
  EXPECT_FALSE(store.Has("s"));
  EXPECT_TRUE(log.Contains("f: refused"));
}

TEST_F(SaveStoreTest, FileIsEncryptedWithAFreshNonceOnEveryWrite) {
  SaveStore store(Config());
  store.SetString("_BackPack", "lantern_oil:7;");
  const std::vector<unsigned char> first = ReadBytes(Main());
  // Setting an equal value writes again, which gives two files with the same content to compare.
  store.SetString("_BackPack", "lantern_oil:7;");
  const std::vector<unsigned char> second = ReadBytes(Main());

  ASSERT_GE(first.size(), dw::savefile::kHeaderSize + dw::savefile::kTagSize);
  EXPECT_TRUE(std::equal(dw::savefile::kMagic.begin(), dw::savefile::kMagic.end(), first.begin()));
  // "t" in quotes is the type field of the JSON payload; finding it would show that the payload
  // was stored as plain text.
  for (std::string_view plain : {"lantern_oil", "_BackPack", "\"t\"", kPassword}) {
    EXPECT_FALSE(Contains(first, plain)) << plain;
  }
  // Same salt (one key derivation per file), different nonce, so different ciphertext.
  auto salt = [](const auto& b) { return std::vector<unsigned char>(b.begin() + 8, b.begin() + 24); };
  // The slices are bytes 8 to 23 for the salt and 24 to 35 for the nonce, where the 36-byte header
  // ends. An unchanged salt means an unchanged key, so without a new nonce equal content would
  // give an equal file.
  auto nonce = [](const auto& b) { return std::vector<unsigned char>(b.begin() + 24, b.begin() + 36); };
  EXPECT_EQ(salt(first), salt(second));
  EXPECT_NE(nonce(first), nonce(second));
  EXPECT_NE(first, second);
}

TEST_F(SaveStoreTest, BatchIsOneWriteAndSingleSetsWriteAtOnce) {
  SaveStore store(Config());
  // WriteCount traces the nesting. The inner commit returns true but leaves it at 0, the outer one
  // makes it 1, an empty batch keeps it at 1, and two sets outside a batch bring it to 3.
  store.BeginBatch();
  store.SetInt("a", 1);
  store.BeginBatch();  // nested: only the outer commit writes
  store.SetInt("b", 2);
  EXPECT_TRUE(store.CommitBatch());
  store.SetString("c", "3");
  EXPECT_EQ(store.WriteCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(Main()));
  EXPECT_TRUE(store.CommitBatch());
  EXPECT_EQ(store.WriteCount(), 1);

  store.BeginBatch();
  EXPECT_TRUE(store.CommitBatch());  // nothing changed: no write
  EXPECT_EQ(store.WriteCount(), 1);

  store.SetInt("a", 10);
  store.SetInt("b", 20);
  EXPECT_EQ(store.WriteCount(), 3);
  SaveStore again(Config());
  EXPECT_EQ(again.GetInt("a"), 10);
  // This value was set after the inner commit, so finding it shows that the outer commit wrote the
  // whole batch.
  EXPECT_EQ(again.GetString("c"), "3");
}

TEST_F(SaveStoreTest, PreviousGoodFileBecomesTheBackup) {
  SaveStore store(Config());
  store.SetInt("money", 5);
  EXPECT_FALSE(std::filesystem::exists(Backup()));
  // The first write had no earlier file to keep. This one turns the file with 5 into the backup
  // and puts 9 in the main file, so once the main file is gone the store must come up with 5.
  store.SetInt("money", 9);
  ASSERT_TRUE(std::filesystem::exists(Backup()));

  std::filesystem::remove(Main());  // as if the last rename never happened
  SaveStore fromBackup(Config());
  EXPECT_EQ(fromBackup.LoadedFrom(), SaveSource::Backup);
  EXPECT_EQ(fromBackup.GetInt("money"), 5);
  EXPECT_TRUE(log.Contains("loaded the backup save.dat.bak"));
}

TEST_F(SaveStoreTest, DamagedMainNeverPushesOutTheGoodBackup) {
  {
    SaveStore store(Config());
    store.SetInt("money", 5);
    store.SetInt("money", 9);
  }
  std::vector<unsigned char> damaged = ReadBytes(Main());
  // One changed bit is enough to make authentication of the main file fail.
  damaged[damaged.size() / 2] ^= 0x40;
  WriteBytes(Main(), damaged);
  const std::vector<unsigned char> goodBackup = ReadBytes(Backup());

  // This store falls back to the backup and so reads 5. A write normally makes the current main
  // file the backup; here that would replace the one readable copy with the damaged file. So the
  // damaged file has to move to its own name while the backup stays the same byte for byte.
  SaveStore store(Config());
  EXPECT_EQ(store.GetInt("money"), 5);
  store.SetInt("money", 6);
  EXPECT_EQ(ReadBytes(Backup()), goodBackup);
  EXPECT_EQ(ReadBytes(Main() + ".damaged-1"), damaged);  // set aside, not destroyed
  EXPECT_EQ(SaveStore(Config()).GetInt("money"), 6);
}

// Two incidents in a row (another build's password, then a damaged file): every unreadable file
// is kept under its own number, none is replaced, and the store says progress was not read.
TEST_F(SaveStoreTest, EveryUnreadableFileIsKeptUnderItsOwnName) {
  {
    SaveStore other(Config("Other-pw"));
    other.SetInt("money", 1);
    // The second write creates the backup, so both files exist under the other password and
    // neither can be read by the next store.
    other.SetInt("money", 2);
  }
  const std::vector<unsigned char> otherMain = ReadBytes(Main()), otherBackup = ReadBytes(Backup());
  {
    SaveStore store(Config());
    EXPECT_TRUE(store.ProgressUnreadable());
    EXPECT_TRUE(store.SetInt("money", 10));
    EXPECT_TRUE(store.SetInt("money", 11));  // the first good main file now becomes the backup
    // Two files are kept aside: the main file and the backup, both from the other password.
    EXPECT_EQ(store.KeptAside().size(), 2u);
  }
  EXPECT_EQ(ReadBytes(Main() + ".damaged-1"), otherMain);
  EXPECT_EQ(ReadBytes(Backup() + ".damaged-1"), otherBackup);

  std::vector<unsigned char> bytes = ReadBytes(Main());
  // The second incident ruins both files again, the main one by cutting it in half and the backup
  // by overwriting it with four bytes.
  bytes.resize(bytes.size() / 2);
  WriteBytes(Main(), bytes);
  WriteBytes(Backup(), {'n', 'o', 'p', 'e'});
  {
    SaveStore store(Config());
    EXPECT_TRUE(store.ProgressUnreadable());
    EXPECT_TRUE(store.SetInt("money", 1));
    EXPECT_TRUE(store.SetInt("money", 2));
  }
  // The names ending in 1 are taken, so the new files must get 2 and the earlier ones must keep
  // their content.
  EXPECT_EQ(ReadBytes(Main() + ".damaged-1"), otherMain);
  EXPECT_EQ(ReadBytes(Main() + ".damaged-2"), bytes);
  EXPECT_EQ(ReadBytes(Backup() + ".damaged-2"), (std::vector<unsigned char>{'n', 'o', 'p', 'e'}));
  SaveStore again(Config());
  // Two good writes have replaced both files. The copies set aside are still in the folder but no
  // longer count as unread progress.
  EXPECT_FALSE(again.ProgressUnreadable());
  EXPECT_EQ(again.GetInt("money"), 2);
}

TEST_F(SaveStoreTest, StaleTemporaryFileIsRemovedOnOpen) {
  {
    SaveStore store(Config());
    store.SetInt("money", 4);
  }
  // Plays a write that was interrupted before its temporary file took the place of the main file.
  // Opening must delete the leftover and still load 4 from the main file.
  WriteBytes(Main() + ".tmp", {'h', 'a', 'l', 'f'});
  SaveStore store(Config());
  EXPECT_FALSE(std::filesystem::exists(Main() + ".tmp"));
  EXPECT_EQ(store.GetInt("money"), 4);
  EXPECT_TRUE(log.Contains("removed save.dat.tmp"));
}

TEST_F(SaveStoreTest, WrongPasswordReadsDefaultsAndLogsNoSecret) {
  {
    SaveStore store(Config());
    store.SetString("secret_value", "blue-door-code");
  }
  // A wrong password fails in the same way as damaged bytes, and with no backup written the store
  // is left with defaults.
  SaveStore other(Config("00000000"));
  EXPECT_EQ(other.LoadedFrom(), SaveSource::Defaults);
  EXPECT_FALSE(other.Has("secret_value"));
  EXPECT_TRUE(log.Contains("authentication failed"));
  for (const std::string& line : log.lines) {
    // The list holds the stored value, both passwords and the path of the scratch folder, so a log
    // line may name the save file but not the folder it lies in.
    for (std::string_view secret : {"blue-door-code", kPassword, "00000000", dir.path().c_str()}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

TEST_F(SaveStoreTest, VerifyReportsEachFile) {
  SaveStore store(Config());
  dw::SaveVerifyReport report = store.Verify();
  EXPECT_EQ(report.main.state, SaveFileState::Missing);
  EXPECT_EQ(report.backup.state, SaveFileState::Missing);

  // Two writes are needed before there is a backup to report on.
  store.SetInt("a", 1);
  store.SetInt("a", 2);
  report = store.Verify();
  EXPECT_EQ(report.main.state, SaveFileState::Ok);
  EXPECT_EQ(report.backup.state, SaveFileState::Ok);

  // The file is shortened behind the back of a store that is still open. Verify must therefore
  // look at the disk again and not answer from the values in memory.
  std::vector<unsigned char> bytes = ReadBytes(Main());
  bytes.resize(bytes.size() - 1);
  WriteBytes(Main(), bytes);
  report = store.Verify();
  EXPECT_EQ(report.main.state, SaveFileState::Damaged);
  EXPECT_FALSE(report.main.reason.empty());
  EXPECT_EQ(report.backup.state, SaveFileState::Ok);
}

// The failure cases each leave the files on disk exactly as they were.
class SaveWriteFailureTest : public SaveStoreTest {
 protected:
  // Leaves a main file with 2 and a backup with 1, and records their bytes for
  // ExpectFilesUnchanged. The store is gone before the test body opens its own.
  void SetUp() override {
    SaveStore store(Config());
    store.SetInt("money", 1);
    store.SetInt("money", 2);
    mainBefore = ReadBytes(Main());
    backupBefore = ReadBytes(Backup());
  }
  // Besides comparing both files with the recorded bytes, this requires that a failed write leaves
  // no regular temporary file behind.
  void ExpectFilesUnchanged() {
    EXPECT_EQ(ReadBytes(Main()), mainBefore);
    EXPECT_EQ(ReadBytes(Backup()), backupBefore);
    EXPECT_FALSE(std::filesystem::exists(Main() + ".tmp") && std::filesystem::is_regular_file(Main() + ".tmp"));
  }
  std::vector<unsigned char> mainBefore, backupBefore;
};

TEST_F(SaveWriteFailureTest, DiskFillsUpMidWrite) {
  // A file size limit makes write(2) stop short, as a full disk does.
  auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  // SIGXFSZ ends the process by default. While it is ignored, a write beyond the limit fails with
  // EFBIG and the store can handle the error.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit tight = old;
  // 40 bytes leave room for the 36-byte header but not for 4000 characters. Lowering just the soft
  // limit lets an ordinary user raise it again afterwards.
  tight.rlim_cur = 40;
  ::setrlimit(RLIMIT_FSIZE, &tight);
  SaveStore store(Config());
  const bool written = store.SetString("journal", std::string(4000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, previousHandler);
  // The checks wait until the limit and the signal handler are restored, because both apply to the
  // whole process, the test runner included.
  EXPECT_FALSE(written);
  ExpectFilesUnchanged();
  EXPECT_TRUE(log.Contains("write"));
  EXPECT_NE(store.LastError().find("save.dat.tmp: write"), std::string::npos) << store.LastError();

  // The value waits in memory and goes out with the next write that can be made.
  EXPECT_TRUE(store.SetInt("other", 0));
  // A write that succeeds clears the error, and it carries the journal along although only "other"
  // was set since the failure.
  EXPECT_TRUE(store.LastError().empty());
  EXPECT_EQ(SaveStore(Config()).GetString("journal"), std::string(4000, 'x'));
}

// Something that is not a regular file at one of the store's paths is never opened blocking and
// never written through: it is moved aside and the save goes on.
TEST_F(SaveWriteFailureTest, PathsThatAreNotFilesAreKeptAside) {
  struct Case {
    const char* path;
    bool fifo;  // else a folder
  };
  for (const Case c : {Case{"save.dat", true}, Case{"save.dat.bak", true}, Case{"save.dat.tmp", true},
                       Case{"save.dat", false}, Case{"save.dat.bak", false}, Case{"save.dat.tmp", false}}) {
    SCOPED_TRACE(std::string(c.path) + (c.fifo ? " fifo" : " folder"));
    const std::string odd = dir.File(c.path);
    // The odd entry takes the place of the real file. For save.dat.tmp there is nothing to remove,
    // which gives false and no exception.
    std::filesystem::remove(odd);
    if (c.fifo)
      ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0);
    else
      std::filesystem::create_directory(odd);
    ::alarm(20);  // a blocking open would hang here; the alarm ends the run instead
    SaveStore store(Config());
    EXPECT_TRUE(store.SetInt("money", 7)) << store.LastError();
    ::alarm(0);
    EXPECT_EQ(SaveStore(Config()).GetInt("money"), 7);
    const std::string kept = odd + ".damaged-1";
    // Keeping its type under the new name shows that the entry itself was moved, not copied or
    // replaced.
    EXPECT_EQ(std::filesystem::is_fifo(kept), c.fifo);
    EXPECT_EQ(std::filesystem::is_directory(kept), !c.fifo);
    // Frees the name for the later round on the same path. save.dat comes up first as a fifo and
    // then as a folder; with the fifo still there, the folder would go to number 2.
    std::filesystem::remove_all(kept);
  }
}

TEST(SaveStoreFolderTest, UnusableFolderFailsTheWriteAndCreatesMissingOnes) {
  savetest::ScratchDir dir;
  savetest::LogCapture log;
  WriteBytes(dir.File("plain-file"), {'x'});
  // A regular file stands where the parent folder would have to be, so the save folder can neither
  // exist nor be created.
  SaveStore blocked({dir.File("plain-file") + "/saves", "save.dat", kPassword});
  EXPECT_FALSE(blocked.ProgressUnreadable()) << "a folder that cannot exist holds no save, not a damaged one";
  EXPECT_FALSE(blocked.SetInt("a", 1));
  EXPECT_TRUE(log.Contains("save folder"));

  // Neither "one" nor "two" exists yet, so both levels have to be created for this write to
  // succeed.
  SaveStore nested({dir.File("one/two"), "save.dat", kPassword});
  EXPECT_TRUE(nested.SetInt("a", 1));
  EXPECT_TRUE(std::filesystem::exists(dir.File("one/two/save.dat")));
}

}  // namespace

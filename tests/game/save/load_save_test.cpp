/*
 * Runs the game's save and load against real files in a scratch directory. A typical test fills
 * the static game state, saves it, drops what is in memory as a new process would, loads again and
 * compares two snapshots, so the state passes between the two halves through the files alone.
 * Further cases edit stored values, damage the files, change the password or block the folder, and
 * check what is recovered, clamped or reported. The state is static and shared by the tests, so it
 * has to be reset before and after each one.
 */
#include "game/core/save/LoadSaveClass.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <limits>

#include "engine/core/trace.h"
#include "engine/platform/save_store.h"
#include "engine/platform/save_test_support.h"
#include "game/core/Personal.h"
#include "game/core/StaticS.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/core/save/save_limits.h"
#include "game/player/MySkin.h"
#include "game/player/hooks.h"

namespace {

using duskwell::LoadSaveClass;
using duskwell::MySkin;
using duskwell::SPlayerPrefs;
using duskwell::StaticS;

// What a progress snapshot compares: every saved field and list.
struct Progress {
  int taskCurrent, level, money, water, food, fpsView;
  float sensitivity;
  std::string skin, body, legs;
  std::vector<std::pair<std::string, bool>> skins;
  std::vector<std::pair<std::string, int>> items;
  std::vector<std::tuple<int, int, bool>> tasks;  // id, stars, completed
  std::vector<std::tuple<std::string, int, int, int, int, int>> pets;
  // The defaulted comparison covers each member, with the float compared exactly. A newly saved
  // value is tested only once it has a member here and is filled in by Snapshot().
  bool operator==(const Progress&) const = default;
};

// Copies values out of the shared lists rather than holding their pointers, so a snapshot taken
// before Restart() still shows the old state. The four lists must exist, and the initialisers
// follow the member order of Progress.
Progress Snapshot() {
  Progress p{StaticS::_TaskCurrentID, StaticS::_LevelPlayer, StaticS::_Money, StaticS::_Water, StaticS::_Food,
             StaticS::_Setup_FPS_view, StaticS::_Setup_Sensitivity, MySkin::_PrefabPlayer, MySkin::_PrefabPlayerBody,
             MySkin::_PrefabPlayerLegs, {}, {}, {}, {}};
  for (auto& s : *StaticS::_SkinDictionary) p.skins.emplace_back(s->_PrefabMaterialPath, s->stateUnlock);
  for (auto& i : *StaticS::_BackPack) p.items.emplace_back(i->_NameItem, i->_Count);
  for (auto& t : *StaticS::_Tasks) p.tasks.emplace_back(t->_IDtask, t->_Stars, t->_Completed);
  for (auto& x : *StaticS::_Pets) p.pets.emplace_back(x->_Class, x->_Skill, x->_Age, x->_Wash, x->_Eat, x->_Happy);
  return p;
}

class LoadSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { FreshProcess(); }
  // Some tests give Trace a lambda that writes to a vector local to the test body. That vector is
  // gone by now, so the output has to be removed before anything traces again.
  void TearDown() override {
    SPlayerPrefs::ResetForTests();
    StaticS::ResetStatics();
    MySkin::ResetStatics();
    dw::Trace::SetOutput(nullptr);
    dw::Trace::Enable(false);
  }

  // What a new process has before the start-up step loads the save.
  void FreshProcess() {
    duskwell::InstallPlayerHooks();  // the skin choice is saved through the player's hook
    SPlayerPrefs::ResetForTests();
    SPlayerPrefs::SetSaveDir(dir.path());
    StaticS::ResetStatics();
    MySkin::ResetStatics();
    // Play() and Snapshot() dereference these lists, so they must be created again after
    // ResetStatics().
    StaticS::_BackPack = std::make_shared<duskwell::BackPackList>();
    StaticS::_SkinDictionary = std::make_shared<duskwell::SkinList>();
    StaticS::_Pets = std::make_shared<duskwell::PetList>();
    duskwell::PersonalTasks::Initializate();
  }
  void Restart() {
    // Only the files in dir outlive this call: state not saved before it is lost, which is what
    // makes the comparison afterwards a test of the file.
    FreshProcess();
    LoadSaveClass::_LoadData();
  }

  // A played game: zero counts in the inventory, a skin not bought, stars on some tasks.
  void Play() {
    // Many values differ from the defaults on purpose: food is 0 against a default of 100, money
    // 1234 against 0. If one were dropped, loading would bring back the default and the snapshots
    // would differ.
    StaticS::_TaskCurrentID = 3;
    StaticS::_LevelPlayer = 4;
    StaticS::_Money = 1234;
    StaticS::_Water = 17;
    StaticS::_Food = 0;
    StaticS::_Setup_Sensitivity = 2.35f;
    StaticS::_Setup_FPS_view = 1;
    MySkin::_PrefabPlayer = "Skins/Players/7";
    MySkin::_PrefabPlayerBody = "Skins/Players/2";
    MySkin::_PrefabPlayerLegs = "Skins/Players/0";
    auto& skins = *StaticS::_SkinDictionary;
    for (auto [path, owned] : {std::pair{"Skins/Players/0", true}, {"Skins/Players/2", true},
                               {"Skins/Players/5", false}, {"Skins/Players/7", true}})
      skins.push_back(std::make_shared<duskwell::SkinClasses>(duskwell::SkinClasses{path, owned}));
    for (auto [name, count] : {std::pair{"key_blue", 1}, {"apple", 0}, {"water_bottle", 3}, {"pistol_ammo", 0}})
      StaticS::_BackPack->push_back(std::make_shared<duskwell::BackPacks>(duskwell::BackPacks{name, count}));
    (*StaticS::_Tasks)[1]->_Completed = true;
    (*StaticS::_Tasks)[1]->_Stars = 3;
    (*StaticS::_Tasks)[6]->_Stars = 1;
    for (const char* kind : {"Dog1", "Cat1", "ArcticFox1"})
      StaticS::_Pets->push_back(std::make_shared<duskwell::PetClass>(duskwell::PetClass{kind, 5, 2, 100, 80, 90}));
    StaticS::_Pets->back()->_Happy = -3;
  }

  savetest::ScratchDir dir;
  savetest::LogCapture log;
};

TEST_F(LoadSaveTest, FirstStartGivesDefaults) {
  LoadSaveClass::_LoadData();
  // With an empty directory the skin list still gets one entry, because loading adds the first
  // skin as owned. The eight tasks come from FreshProcess(), not from a file.
  Progress expected{0, 0, 0, 100, 100, 0, 1.0f, "Skins/Players/0", "Skins/Players/0", "Skins/Players/0",
                    {{"Skins/Players/0", true}}, {}, {}, {}};
  for (int id = 0; id < 8; ++id) expected.tasks.emplace_back(id, 0, false);
  EXPECT_EQ(Snapshot(), expected);
  EXPECT_EQ(SPlayerPrefs::GetInt("_Policy", -1), -1);
  EXPECT_EQ(SPlayerPrefs::GetInt("CanvasRate", 0), 0);
  EXPECT_TRUE(log.Contains("#=> Load data"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("save.dat")));  // loading writes nothing
}

TEST_F(LoadSaveTest, SaveThenRestartRestoresEverything) {
  Play();
  const Progress played = Snapshot();
  LoadSaveClass::_SaveData();
  Restart();
  EXPECT_EQ(Snapshot(), played);
  EXPECT_EQ(SPlayerPrefs::Store().LoadedFrom(), dw::SaveSource::Main);
}

TEST_F(LoadSaveTest, StoredKeysUseTheirTypesAndListForms) {
  Play();
  LoadSaveClass::_SaveData();
  // The store is opened anew so that the reads below come from the file and not from the values
  // _SaveData() left in memory.
  SPlayerPrefs::ResetForTests();
  SPlayerPrefs::SetSaveDir(dir.path());
  dw::SaveStore& store = SPlayerPrefs::Store();
  EXPECT_EQ(store.GetInt("_Money"), 1234);
  EXPECT_EQ(store.GetFloat("_Setup_Sensitivity"), 2.35f);
  EXPECT_EQ(store.GetString("_PrefabPlayer"), "Skins/Players/7");
  EXPECT_EQ(store.GetString("_BackPack"), "key_blue:1;apple:0;water_bottle:3;pistol_ammo:0;");
  EXPECT_EQ(store.GetString("_SkinDictionary"),
            "Skins/Players/0:True;Skins/Players/2:True;Skins/Players/5:False;Skins/Players/7:True;");
  EXPECT_EQ(store.GetString("_Tasks"),
            "0:0:False;1:3:True;2:0:False;3:0:False;4:0:False;5:0:False;6:1:False;7:0:False;");
  EXPECT_EQ(store.GetString("_Pets"), "Dog1:5:2:100:80:90;Cat1:5:2:100:80:90;ArcticFox1:5:2:100:80:-3;");
  for (const char* notStored : {"_Lifes", "_Language", "_GameMode", "_AutoShoot"}) EXPECT_FALSE(store.Has(notStored));
}

TEST_F(LoadSaveTest, SaveIsOneFileWriteWithItsLogAndTraceLines) {
  std::vector<std::string> trace;
  dw::Trace::Enable(true);
  dw::Trace::SetOutput([&](std::string_view line) { trace.emplace_back(line); });
  Play();
  // Play() changes only static state, so the difference of one is the whole save: however many
  // keys it sets, they reach the disk together.
  const int before = SPlayerPrefs::Store().WriteCount();
  LoadSaveClass::_SaveData();
  EXPECT_EQ(SPlayerPrefs::Store().WriteCount(), before + 1);
  EXPECT_TRUE(log.Contains("#=> Save data"));
  ASSERT_FALSE(trace.empty());
  EXPECT_NE(trace.back().find(" save"), std::string::npos);
}

TEST_F(LoadSaveTest, FirstSkinIsAlwaysOwnedButAStoredFalseStays) {
  struct Case {
    const char* stored;
    std::vector<std::pair<std::string, bool>> skins;
  } cases[] = {
      {"Skins/Players/0:False;Skins/Players/3:True;", {{"Skins/Players/0", false}, {"Skins/Players/3", true}}},
      {"Skins/Players/3:True;", {{"Skins/Players/3", true}, {"Skins/Players/0", true}}},
      {"", {{"Skins/Players/0", true}}},
  };
  for (const Case& c : cases) {
    SPlayerPrefs::SetString("_SkinDictionary", c.stored);
    Restart();
    EXPECT_EQ(Snapshot().skins, c.skins) << c.stored;
    // Saving and loading again shows that the result is stable: the skin added by the first load
    // is found by the second and not appended twice.
    LoadSaveClass::_SaveData();
    Restart();
    EXPECT_EQ(Snapshot().skins, c.skins) << "after a second save: " << c.stored;
  }
}

TEST_F(LoadSaveTest, TasksAreMatchedById) {
  // The order is mixed and two ids, 99 and -1, belong to no task. Matching by position would put
  // the three stars of id 5 on task 0.
  SPlayerPrefs::SetString("_Tasks", "5:3:True;0:1:false;99:3:True;-1:2:True;");
  Restart();
  auto& tasks = *StaticS::_Tasks;
  ASSERT_EQ(tasks.size(), 8u);
  EXPECT_TRUE(tasks[5]->_Completed);
  EXPECT_EQ(tasks[5]->_Stars, 3);
  EXPECT_FALSE(tasks[0]->_Completed);
  EXPECT_EQ(tasks[0]->_Stars, 1);
  for (int id : {1, 2, 3, 4, 6, 7}) EXPECT_EQ(tasks[static_cast<size_t>(id)]->_Stars, 0);
  EXPECT_FALSE(log.Contains("99"));  // an unknown id is ignored quietly
}

TEST_F(LoadSaveTest, UndecodablePiecesAreSkippedWithALogLineTheRestLoads) {
  SPlayerPrefs::BeginBatch();
  SPlayerPrefs::SetString("_BackPack", "apple:2;pear:many;plum;fig:3;");
  SPlayerPrefs::SetString("_Pets", "Dog1:5:2:100:80:90;Cat1:1:2;");
  SPlayerPrefs::SetString("_Tasks", "2:x:True;4:2:True;");
  SPlayerPrefs::SetString("_SkinDictionary", "Skins/Players/6:perhaps;Skins/Players/1:True;");
  SPlayerPrefs::SetString("_Money", "lots");  // another type: the default is read
  SPlayerPrefs::CommitBatch();
  Restart();
  const Progress p = Snapshot();
  EXPECT_EQ(p.items, (std::vector<std::pair<std::string, int>>{{"apple", 2}, {"fig", 3}}));
  ASSERT_EQ(p.pets.size(), 1u);
  EXPECT_EQ(std::get<0>(p.pets[0]), "Dog1");
  EXPECT_EQ(std::get<1>(p.tasks[4]), 2);
  EXPECT_EQ(std::get<1>(p.tasks[2]), 0);
  EXPECT_EQ(p.skins, (std::vector<std::pair<std::string, bool>>{{"Skins/Players/1", true}, {"Skins/Players/0", true}}));
  EXPECT_EQ(p.money, 0);
  for (const char* line : {"_BackPack: piece \"pear:many\"", "_BackPack: piece \"plum\"", "_Pets: piece \"Cat1:1:2\"",
                           "_Tasks: piece \"2:x:True\"", "_SkinDictionary: piece \"Skins/Players/6:perhaps\""})
    EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.All();
}

// The game saves at many moments with the same progress; whatever happens to the newest file,
// the backup still holds it. Every cut and every flipped byte of the main file is tried.
TEST_F(LoadSaveTest, DamagedSaveFileLosesNoProgressWhenABackupExists) {
  Play();
  const Progress played = Snapshot();
  // Two saves of the same state are needed: the second leaves the first as the backup, so both
  // files hold this progress.
  LoadSaveClass::_SaveData();
  LoadSaveClass::_SaveData();
  const std::string mainPath = dir.File("save.dat");
  const std::vector<unsigned char> good = savetest::ReadBytes(mainPath);
  ASSERT_GT(good.size(), 100u);

  auto expectRecovered = [&](const std::vector<unsigned char>& damaged, const std::string& what) {
    // Each round writes a copy made from the good bytes, so damage does not add up, and loading
    // leaves the backup untouched for the next round. A failed ASSERT leaves only this lambda; the
    // loops go on.
    savetest::WriteBytes(mainPath, damaged);
    Restart();
    ASSERT_EQ(SPlayerPrefs::Store().LoadedFrom(), dw::SaveSource::Backup) << what;
    ASSERT_EQ(Snapshot(), played) << what;
  };
  for (size_t length = 0; length < good.size(); ++length)
    expectRecovered({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)},
                    "cut at " + std::to_string(length));
  for (size_t at = 0; at < good.size(); ++at) {
    std::vector<unsigned char> flipped = good;
    // XOR with 0xFF inverts all eight bits, so the byte differs whatever it was.
    flipped[at] ^= 0xFF;
    expectRecovered(flipped, "byte " + std::to_string(at) + " flipped");
  }
  // Saving over the damaged file keeps the good backup and repairs the main one.
  StaticS::_Money += 1;
  LoadSaveClass::_SaveData();
  EXPECT_EQ(SPlayerPrefs::Store().Verify().main.state, dw::SaveFileState::Ok);
  EXPECT_EQ(SPlayerPrefs::Store().Verify().backup.state, dw::SaveFileState::Ok);
  Restart();
  // The extra coin exists only in the newest save, so this shows that the repaired main file was
  // read and not the older backup.
  EXPECT_EQ(StaticS::_Money, played.money + 1);
}

TEST_F(LoadSaveTest, UnreadableSaveWithoutBackupStartsFromDefaults) {
  Play();
  // A single save leaves no backup beside the main file, so nothing is left to fall back on once
  // that is cut to six bytes.
  LoadSaveClass::_SaveData();
  savetest::WriteBytes(dir.File("save.dat"), {'D', 'W', 'S', 'V', 1, 0});
  Restart();
  EXPECT_EQ(StaticS::_Money, 0);
  EXPECT_EQ(Snapshot().skins, (std::vector<std::pair<std::string, bool>>{{"Skins/Players/0", true}}));
  EXPECT_TRUE(log.Contains("save.dat"));
}

class EnvPassword {
 public:
  // The 1 replaces a value already set. The destructor removes the variable rather than restoring
  // an earlier value, and it also runs when an ASSERT leaves the scope early.
  explicit EnvPassword(const char* value) { setenv(SPlayerPrefs::kPasswordEnvironment, value, 1); }
  ~EnvPassword() { unsetenv(SPlayerPrefs::kPasswordEnvironment); }
};

TEST_F(LoadSaveTest, PasswordComesFromTheEnvironmentWhenItHasEightCharacters) {
  unsetenv(SPlayerPrefs::kPasswordEnvironment);
  EXPECT_EQ(SPlayerPrefs::Password(), SPlayerPrefs::passwordSetting);
  EXPECT_EQ(SPlayerPrefs::passwordSetting.size(), SPlayerPrefs::kPasswordLength);
  {
    EnvPassword env("Zz99Zz99");
    EXPECT_EQ(SPlayerPrefs::Password(), "Zz99Zz99");
    Play();
    LoadSaveClass::_SaveData();
  }
  {
    EnvPassword env("short");
    EXPECT_EQ(SPlayerPrefs::Password(), SPlayerPrefs::passwordSetting);
    // A value of the wrong length is not used; the log gives its length, 5, but must not contain
    // the value itself.
    EXPECT_TRUE(log.Contains("DUSKWELL_SAVE_PASSWORD: expected 8 characters, got 5"));
    EXPECT_FALSE(log.Contains("short"));
  }
  Restart();  // the built-in password cannot read what the other one wrote
  EXPECT_EQ(StaticS::_Money, 0);
  // Loading under the wrong password left the file as it was, so the same save opens once the
  // variable is back. The object lives to the end of the test to cover the last Restart().
  EnvPassword env("Zz99Zz99");
  Restart();
  EXPECT_EQ(StaticS::_Money, 1234);
}

// The save folder cannot be made (a file stands where it should be): the save is no success.
// It logs an error, traces "save failed <reason>", and the state stays for the next save point.
TEST_F(LoadSaveTest, FailedSaveIsReportedAndTheNextSavePointWritesTheState) {
  std::vector<std::string> trace;
  dw::Trace::Enable(true);
  dw::Trace::SetOutput([&](std::string_view line) { trace.emplace_back(line); });
  // A regular file cannot have children, so creating the folder beneath it fails whatever rights
  // the user running the test has.
  savetest::WriteBytes(dir.File("blocked"), {'x'});
  SPlayerPrefs::SetSaveDir(dir.File("blocked") + "/saves");
  Play();
  const Progress played = Snapshot();
  LoadSaveClass::_SaveData();
  EXPECT_FALSE(log.Contains("#=> Save data"));
  EXPECT_TRUE(log.Contains("save failed: save.dat: not written: save folder")) << log.All();
  const auto traced = [&](std::string_view what) {
    return std::any_of(trace.begin(), trace.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(traced(" save failed save.dat: not written: save folder"));
  EXPECT_EQ(Snapshot(), played);

  std::filesystem::remove(dir.File("blocked"));
  // The lines of the failed save have to go, or traced("failed") below would still find them.
  trace.clear();
  LoadSaveClass::_SaveData();
  ASSERT_FALSE(trace.empty());
  EXPECT_NE(trace.back().find(" save"), std::string::npos);
  EXPECT_FALSE(traced("failed"));
  const std::string folder = dir.File("blocked") + "/saves";
  // Restart() would point the store back at dir.path() and load from there, so its steps are done
  // singly with the folder changed in between.
  FreshProcess();
  SPlayerPrefs::SetSaveDir(folder);
  LoadSaveClass::_LoadData();
  EXPECT_EQ(Snapshot(), played);
}

// An edited save: each value outside what the game can use is brought into range on load.
TEST_F(LoadSaveTest, LoadedValuesAreClampedToTheirRanges) {
  {
    dw::SaveStore& store = SPlayerPrefs::Store();
    store.SetInt("_Money", INT_MAX);
    store.SetInt("_LevelPlayer", -1);
    store.SetInt("_TaskCurrentID", 99);
    store.SetInt("_Water", -50);
    store.SetInt("_Food", INT_MIN);
    store.SetInt("_Setup_FPS_view", 7);
    store.SetFloat("_Setup_Sensitivity", 3e38f);
    store.SetString("_BackPack", "apple:-4;key_blue:2147483647;");
    store.SetString("_Tasks", "1:900:True;");
    store.SetString("_Pets", "Dog1:2147483647:-2147483648:5:5:-3;");
  }
  Restart();
  EXPECT_EQ(StaticS::_Money, duskwell::save_limits::kMaxMoney);
  EXPECT_EQ(StaticS::_LevelPlayer, 0);
  EXPECT_EQ(StaticS::_TaskCurrentID, duskwell::save_limits::kMaxTaskId);
  EXPECT_EQ(StaticS::_Water, 0);
  EXPECT_EQ(StaticS::_Food, 0);
  EXPECT_EQ(StaticS::_Setup_FPS_view, 1);
  EXPECT_EQ(StaticS::_Setup_Sensitivity, duskwell::save_limits::kMaxSensitivity);
  const Progress p = Snapshot();
  EXPECT_EQ(p.items, (std::vector<std::pair<std::string, int>>{{"apple", 0}, {"key_blue", duskwell::save_limits::kMaxCount}}));
  EXPECT_EQ(std::get<1>(p.tasks[1]), duskwell::save_limits::kMaxStars);
  ASSERT_EQ(p.pets.size(), 1u);
  // Pet values have a range on both sides of zero: INT_MAX becomes kMaxCount and INT_MIN becomes
  // -kMaxCount, whereas the apple count of -4 rises to 0.
  EXPECT_EQ(std::get<1>(p.pets[0]), duskwell::save_limits::kMaxCount);
  EXPECT_EQ(std::get<2>(p.pets[0]), -duskwell::save_limits::kMaxCount);
  EXPECT_EQ(std::get<5>(p.pets[0]), -3);  // in range: kept
  EXPECT_TRUE(log.Contains("save: _Money: 2147483647 is outside 0..999999999"));
}

TEST(SaveLimits, MoneyAddsWithSaturation) {
  using duskwell::save_limits::AddMoney;
  using duskwell::save_limits::kMaxMoney;
  struct Case {
    int money, earned, expected;
  };
  // The plain sum of INT_MAX and INT_MAX overflows int, so a limit applied only after an int
  // addition would come too late. At the other end 3 and -10 give 0, not -7.
  for (const Case c : {Case{10, 5, 15}, Case{kMaxMoney, 1, kMaxMoney}, Case{INT_MAX, INT_MAX, kMaxMoney},
                       Case{3, -10, 0}, Case{INT_MIN, -1, 0}}) {
    SCOPED_TRACE(std::to_string(c.money) + " + " + std::to_string(c.earned));
    EXPECT_EQ(AddMoney(c.money, c.earned), c.expected);
  }
  // NaN compares false with both bounds and would slip through an ordinary clamp, so it gets the
  // value 1 instead.
  EXPECT_EQ(duskwell::save_limits::ClampSensitivity(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

// Both files unreadable (another build's password here): the game starts new and says so.
TEST_F(LoadSaveTest, UnreadableProgressIsReportedAtStartUp) {
  std::vector<std::string> trace;
  dw::Trace::Enable(true);
  dw::Trace::SetOutput([&](std::string_view line) { trace.emplace_back(line); });
  {
    dw::SaveStore other({dir.path(), "save.dat", "Other-pw"});
    // The first write becomes the backup when the second is made, so both files end up under the
    // other password.
    other.SetInt("_Money", 50);
    other.SetInt("_Money", 60);
  }
  Restart();
  EXPECT_EQ(StaticS::_Money, 0);
  EXPECT_TRUE(log.Contains("saved progress could not be read"));
  EXPECT_NE(std::find_if(trace.begin(), trace.end(),
                         [](const std::string& l) { return l.find("save unreadable") != std::string::npos; }),
            trace.end());
  LoadSaveClass::_SaveData();  // the unreadable files are kept aside, not overwritten
  EXPECT_TRUE(std::filesystem::exists(dir.File("save.dat.damaged-1")));
}

}  // namespace

/*
 * Checks what start-up builds once and what it builds anew for each scene. The StaticS component
 * fills static state, such as the inventory and the tasks, that outlives the scene, while the
 * event bus goes away with it. The main test therefore runs two scenes one after the other and
 * changes the static state in between.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "game/core/EventManager.h"
#include "game/core/Personal.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/save/SPlayerPrefs.h"
#include <filesystem>
#include "game/core/localisation/Translate.h"
#include "support/frame_stepper.h"

namespace {

using duskwell::StaticS;

// Records whether the bus exists by the time an ordinary component starts, which is when such a
// component would subscribe.
class SubscribesAtStart : public dw::Component {
 public:
  bool sawBus = false;
  void Start() override { sawBus = duskwell::EventManager::instance.Get() != nullptr; }
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static state carries over from one test to the next, so it is cleared both before and after
    // each.
    StaticS::ResetStatics();
    duskwell::ResetLocalisation();
    dw::Resources::SetContentRoot(DW_CONTENT_DIR);
    StaticS::_Language = "English";
    // Never read a developer's own save.
    saveDir_ = std::filesystem::temp_directory_path() / ("dw-startup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saveDir_);
    duskwell::SPlayerPrefs::SetSaveDir(saveDir_.string());
  }
  std::filesystem::path saveDir_;
  void TearDown() override {
    StaticS::ResetStatics();
    std::filesystem::remove_all(saveDir_);
  }
};

TEST_F(StartupTest, FirstStartUpBuildsStateLaterScenesKeepIt) {
  EXPECT_EQ(StaticS::_Food, 100);
  EXPECT_EQ(StaticS::_Water, 100);
  EXPECT_EQ(StaticS::_GameMode, 1);
  EXPECT_EQ(StaticS::_Lifes, 0);
  EXPECT_EQ(StaticS::_BackPack, nullptr);
  {
    dw::Scene first("First");
    // The start-up component is created last, yet starts first.
    auto* early = first.CreateObject("Other")->AddComponent<SubscribesAtStart>();
    first.CreateObject("StaticS")->AddComponent<StaticS>();
    dwtest::StepFrame(first);
    EXPECT_TRUE(early->sawBus);
    EXPECT_TRUE(StaticS::initialization);
    ASSERT_NE(StaticS::_BackPack, nullptr);
    ASSERT_NE(StaticS::_Tasks, nullptr);
    ASSERT_EQ(StaticS::_Tasks->size(), 8u);
    // A task's id has to equal its position in the list, 0 to 7.
    for (int i = 0; i < 8; ++i) EXPECT_EQ((*StaticS::_Tasks)[static_cast<size_t>(i)]->_IDtask, i);
    EXPECT_NE(duskwell::PrefabS::instance.Get(), nullptr);
    EXPECT_EQ(duskwell::TranslateTex::Text(38), "Loading");
  }
  EXPECT_EQ(duskwell::EventManager::instance.Get(), nullptr);
  StaticS::_Money = 42;
  StaticS::_BackPack->push_back(std::make_shared<duskwell::BackPacks>(duskwell::BackPacks{"apple", 2}));
  // Kept to compare the pointer itself later: a new list with equal contents would fail.
  auto inventory = StaticS::_BackPack;
  {
    dw::Scene second("Second");
    auto* s = second.CreateObject("StaticS")->AddComponent<StaticS>();
    dwtest::StepFrame(second);
    EXPECT_NE(duskwell::EventManager::instance.Get(), nullptr) << "a fresh bus";
    EXPECT_EQ(StaticS::_Money, 42);
    EXPECT_EQ(StaticS::_BackPack, inventory) << "the lists are never replaced";
    // A second start of the same component does nothing.
    const size_t before = s->Object().Components().size();
    s->Start();
    EXPECT_EQ(s->Object().Components().size(), before);
  }
}

}  // namespace

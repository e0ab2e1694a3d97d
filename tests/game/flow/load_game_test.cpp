/*
 * Checks what a level does around its play: start-up, focus loss, hunger and thirst, level end,
 * and the small scene components for level ranges, the level label and doors. Most tests build a
 * bare scene, add the component, step frames, and then read static state or the fixture's trace of
 * opened windows and events. Because that state is static and outlives a scene, tests set the
 * values they depend on themselves. Values that start-up resets go in before the level starts, and
 * values a later tick should see go in after it.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/resources/resources.h"
#include "engine/runtime/platform_hooks.h"
#include "engine/ui/text.h"
#include "game/ads/CanvasReward.h"
#include "game/core/LevelResults.h"
#include "game/flow/TasksManager.h"
#include "support/game_fixture.h"

namespace duskwell::test {
namespace {

class LoadGameTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Standing templates of other areas may not exist yet in this tree; their absence is logged.
    QuietLog();
  }
  // The scene becomes active before LoadGame is added, and a single frame then lets the component
  // start. The scene owns the returned pointer, so it is valid only until scene_ is replaced or
  // reset.
  LoadGame* StartLevel(const std::string& sceneName = "Trial") {
    scene_ = std::make_unique<dw::Scene>(sceneName);
    dw::Scene::SetActive(scene_.get());
    auto* level = scene_->CreateObject("LoadGame")->AddComponent<LoadGame>();
    Step();
    return level;
  }
  // One frame with the game clock at `clock` seconds since start-up.
  void TickAt(float clock) {
    // Set one frame short, because Step adds the last sixtieth itself: TickAt(60.5) sets about
    // 60.483 and the frame runs at 60.5.
    dw::Time::time = clock - 1.0f / 60.0f;
    Step();
  }
};

// Alt-tab or a phone call: every component hears it, and the game stays paused until the focus
// returns; a game a window had paused before stays paused after.
TEST_F(LoadGameTest, FocusLossPausesTheGameUntilTheFocusReturns) {
  struct Heard : dw::Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
  };
  // Running: the flag goes from false to true and back to false. Already paused: it is true
  // throughout, which shows that the return of the focus restores the earlier value and does not
  // simply clear it.
  for (bool windowOpen : {false, true}) {
    SCOPED_TRACE(windowOpen ? "a window had paused it" : "running");
    NewScene("Trial");
    auto* heard = scene().CreateObject("Heard")->AddComponent<Heard>();
    Step();
    StaticS::_GamePause = windowOpen;
    dw::PlatformHooks::DeliverApplicationPause(true);
    EXPECT_TRUE(StaticS::_GamePause);
    Step();
    EXPECT_TRUE(StaticS::_GamePause) << "stays paused while the focus is away";
    dw::PlatformHooks::DeliverApplicationPause(false);
    EXPECT_EQ(StaticS::_GamePause, windowOpen);
    // Exactly one call for each delivery; the frame stepped in between adds none.
    EXPECT_EQ(heard->calls, (std::vector<bool>{true, false}));
  }
}

// Both loading screens write their label in the game's font (one asked for a font that is not there).
TEST_F(LoadGameTest, LoadingScreensLabelTheirTextInTheGameFont) {
  NewScene("Trial");
  std::vector<std::string> errors;
  dw::LogSink previous = dw::SetLogSink([&](dw::LogLevel level, std::string_view text) {
    if (level == dw::LogLevel::Error) errors.emplace_back(text);
  });
  StaticS::_CreateLoading();
  dw::SceneObject* second = StaticS::_CreateLoadings();
  // The sink captures the local error list by reference, so the previous one goes back as soon as
  // both screens exist. The message below calls front() only if the expectation fails, which means
  // the list is not empty.
  dw::SetLogSink(previous);
  EXPECT_TRUE(errors.empty()) << errors.front();
  const auto game = dw::Resources::Load<dw::Font>("Fonts/OskoArial");
  ASSERT_NE(game, nullptr);
  for (const char* name : {"LoadADS", "Loadings"}) {
    SCOPED_TRACE(name);
    dw::SceneObject* root = std::string(name) == "Loadings" ? second : scene().Find(name);
    ASSERT_NE(root, nullptr);
    auto* label = root->GetComponentInChildren<dw::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font, game);
  }
}

TEST_F(LoadGameTest, LevelStartBringsUpStateStandingObjectsAndTasks) {
  // Leftovers from an earlier level: a dead player, a paused game and 99 seconds on the timer.
  // Start-up has to replace all three.
  StaticS::_Device = "desktop";
  StaticS::_GameMode = 2;
  StaticS::_StatePlayer = "dead";
  StaticS::_GamePause = true;
  LevelResults::_TimeGame = 99;
  LoadGame* level = StartLevel();
  StaticS::_Money = 70;  // later changes do not move the start figure
  EXPECT_EQ(LevelResults::_Stars, 3);
  EXPECT_EQ(LevelResults::_StartMoney, 0);
  EXPECT_EQ(StaticS::_StatePlayer, "normal");
  EXPECT_FALSE(StaticS::_GamePause);
  // The timer was reset from 99 and has already counted the one frame that StartLevel steps.
  EXPECT_NEAR(LevelResults::_TimeGame, 1.0f / 60.0f, 1e-5f);
  EXPECT_TRUE(StaticS::initialization);
  EXPECT_NE(level->Object().GetComponent<StaticS>(), nullptr);
  EXPECT_EQ(TasksManager::instance.Get(), level->Object().GetComponent<TasksManager>());
  ASSERT_TRUE(StaticS::_Canvas);
  EXPECT_EQ(StaticS::_Canvas->Name(), "CanvasMain");
  EXPECT_TRUE(CanvasSetup::_hideFirstPersonView);
  // The standing templates that exist were placed, in order.
  std::vector<std::string> opened = Traced("open");
  std::vector<std::string> expected;
  for (const char* path : LoadGame::kStandingTemplates)
    if (!dw::Resources::FindFile<dw::Template>(path).empty()) expected.push_back(path);
  // Only the leading openings are compared, so windows opened later do not matter: with two
  // expected and five opened, the first two count. If fewer were opened than expected, the lists
  // differ in length and the test fails.
  opened.resize(std::min(opened.size(), expected.size()));
  EXPECT_EQ(opened, expected);
}

TEST_F(LoadGameTest, SceneWithItsOwnStartUpKeepsOneBus) {
  // Built by hand instead of through StartLevel, because the scene's own StaticS must be there
  // before LoadGame starts.
  scene_ = std::make_unique<dw::Scene>("Trial");
  dw::Scene::SetActive(scene_.get());
  scene_->CreateObject("StaticS")->AddComponent<StaticS>();
  scene_->CreateObject("LoadGame")->AddComponent<LoadGame>();
  Step();
  EXPECT_EQ(scene().FindObjectsOfType<StaticS>().size(), 1u);
  EXPECT_EQ(scene().FindObjectsOfType<EventManager>().size(), 1u);
  EXPECT_TRUE(TasksManager::instance);
  EventManager::TriggerEvent("taskCompleted");
  EXPECT_EQ(StaticS::_TaskCurrentID, 1) << "the manager listens on the scene's one bus";
}

TEST_F(LoadGameTest, FirstPersonRowStaysOnMobile) {
  StaticS::_Device = "mobile";
  StartLevel();
  EXPECT_FALSE(CanvasSetup::_hideFirstPersonView);
}

// The ticks bracket two drops: none at 59.5, the first by 60.5, still 99 at 120.0, and the second
// at 120.6.
TEST_F(LoadGameTest, NeedsDropEverySixtySecondsOfGameClock) {
  StartLevel();
  TickAt(59.5f);
  EXPECT_EQ(StaticS::_Food, 100) << "the clock counts from start-up";
  TickAt(60.5f);
  EXPECT_EQ(StaticS::_Food, 99);
  EXPECT_EQ(StaticS::_Water, 99);
  const std::vector<std::string> events = Traced("event");
  // Guards the index below: with fewer than two events, size() - 2 would wrap round to a huge
  // unsigned number.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "changeWater");
  EXPECT_EQ(events.back(), "changeFood");
  TickAt(120.0f);
  EXPECT_EQ(StaticS::_Food, 99) << "60 s exactly is not more than 60 s";
  TickAt(120.6f);
  EXPECT_EQ(StaticS::_Food, 98);
}

TEST_F(LoadGameTest, LowNeedsOpenEachWindowOnce) {
  LoadGame* level = StartLevel();
  // One drop takes both needs from 31 to 30, a value at which the windows already open.
  StaticS::_Food = 31;
  StaticS::_Water = 31;
  TickAt(61);
  EXPECT_EQ(StaticS::_Food, 30);
  EXPECT_EQ(StaticS::_Water, 30);
  EXPECT_EQ(Count("open", "UI/CanvasWaterWant"), 1);
  EXPECT_EQ(Count("open", "UI/CanvasFoodWant"), 1);
  EXPECT_TRUE(level->_CanvasWaterWant);
  EXPECT_TRUE(level->_CanvasFoodWant);
  TickAt(122);
  EXPECT_EQ(StaticS::_Food, 29);
  EXPECT_EQ(Count("open", "UI/CanvasFoodWant"), 1) << "not a second one while open";
  // Once closed, the next low tick opens it again.
  scene().Destroy(level->_CanvasFoodWant.Get());
  // A frame passes between the destruction and the next drop, so the level no longer finds the old
  // window open.
  Step();
  TickAt(183);
  // Counts openings in the trace, not windows on screen: one at 61, none at 122 and one at 183.
  EXPECT_EQ(Count("open", "UI/CanvasFoodWant"), 2);
}

TEST_F(LoadGameTest, NoNeedWindowWhileDeadOrWhileAnOfferIsUp) {
  struct Case {
    const char* state;
    bool rewardOpen;
  };
  for (const Case& c : {Case{"dead", false}, Case{"normal", true}}) {
    SCOPED_TRACE(c.state);
    // The first pass leaves both needs at 19, so each pass refills them before its level starts.
    StaticS::_Food = StaticS::_Water = 100;
    LoadGame* level = StartLevel();
    ClearTrace();
    if (c.rewardOpen) scene().CreateObject("CanvasReward")->AddComponent<CanvasReward>();
    StaticS::_StatePlayer = c.state;
    StaticS::_Food = 20;
    StaticS::_Water = 20;
    // Restarts the interval at the present clock, so the 61 seconds below bring a single drop,
    // from 20 to 19. The clock itself carries on from one pass to the next.
    level->_TimerFoodWater = dw::Time::time;
    TickAt(dw::Time::time + 61);
    EXPECT_EQ(StaticS::_Food, 19) << "needs still drop";
    EXPECT_EQ(StaticS::_Water, 19);
    EXPECT_EQ(Count("open", "UI/CanvasFoodWant") + Count("open", "UI/CanvasWaterWant"), 0);
  }
}

TEST_F(LoadGameTest, LevelEndFreesThePointerAndForgetsTheCharacters) {
  StartLevel();
  // A default entry is enough; the list only has to be non-empty before the level ends.
  StaticS::_BotsOnScene->emplace_back();
  dw::Input::SetCursorLocked(true);
  dw::Input::SetCursorVisible(false);
  // Destroying the scene destroys LoadGame with it, and that is the level end under test. The
  // active scene is cleared straight after, so it does not go on pointing at a dead object.
  scene_.reset();
  dw::Scene::SetActive(nullptr);
  EXPECT_FALSE(dw::Input::CursorLocked());
  EXPECT_TRUE(dw::Input::CursorVisible());
  EXPECT_TRUE(StaticS::_BotsOnScene->empty());
}

// A bound of -1 is unset. The level is shown if any one rule admits it: from start to finish
// inclusive, at or above after, or at or below to. So 5 to 6 with after 9 shows level 9, although
// it lies outside the first range. A start without a finish admits nothing, nor does a filter with
// no bounds.
TEST(LevelDestroyRanges, ShownOnlyInsideTheSetBounds) {
  struct Case {
    int start, finish, after, to;
    int level;
    bool shown;
  };
  const Case cases[] = {
      {-1, -1, 3, -1, 2, false}, {-1, -1, 3, -1, 3, true},  {-1, -1, 3, -1, 9, true},
      {1, 2, -1, -1, 0, false},  {1, 2, -1, -1, 1, true},   {1, 2, -1, -1, 2, true},
      {1, 2, -1, -1, 3, false},  {1, -1, -1, -1, 1, false}, {1, -1, -1, -1, 5, false},
      {-1, -1, -1, 2, 2, true},  {-1, -1, -1, 2, 3, false}, {-1, -1, -1, -1, 0, false},
      {5, 6, 9, -1, 9, true},    {5, 6, -1, 1, 0, true},
  };
  for (const Case& c : cases) {
    LevelDestroy filter;
    filter._LevelStart = c.start;
    filter._LevelFinish = c.finish;
    filter._LevelAfter = c.after;
    filter._LevelTo = c.to;
    EXPECT_EQ(filter.Shows(c.level), c.shown)
        << c.start << "," << c.finish << " after " << c.after << " to " << c.to << " at level " << c.level;
  }
}

TEST_F(LoadGameTest, LevelDestroyDeactivatesItsObjectAtStart) {
  NewScene("Trial");
  StaticS::_LevelPlayer = 2;
  // The bounds may be set after AddComponent because the filter acts during the Step below. At
  // level 2, "after 3" hides its object, while "to 2" includes its own bound and keeps the other.
  auto* hidden = scene().CreateObject("Late")->AddComponent<LevelDestroy>();
  hidden->_LevelAfter = 3;
  auto* kept = scene().CreateObject("Early")->AddComponent<LevelDestroy>();
  kept->_LevelTo = 2;
  Step();
  EXPECT_FALSE(hidden->Object().ActiveSelf());
  EXPECT_TRUE(kept->Object().ActiveSelf());
}

TEST_F(LoadGameTest, LevelLabelAppearsAfterAMoment) {
  NewScene("Trial");
  StaticS::_LevelPlayer = 4;
  dw::SceneObject* o = scene().CreateObject("Level");
  auto* text = o->AddComponent<dw::Text>();
  text->text = "placeholder";
  o->AddComponent<Level>()->_textValue = text;
  Step();
  // The first frame already clears the placeholder. The text is still empty 0.25 s later and is
  // there after another 0.1 s.
  EXPECT_EQ(text->text, "");
  StepSeconds(0.25f);
  EXPECT_EQ(text->text, "");
  StepSeconds(0.1f);
  EXPECT_EQ(text->text, "Level: 4");
}

TEST_F(LoadGameTest, DoorZoneLoadsItsSceneOnTheFirstPlayerEntryOnly) {
  NewScene("Lobby");
  auto* door = scene().CreateObject("Door")->AddComponent<EnterRoom>();
  door->_SceneName = "GameMode";
  dw::SceneObject* body = scene().CreateObject("Body");
  auto* guest = scene().CreateObject("Guest")->AddComponent<dw::CapsuleCollider>();
  body->SetTag("Player");
  auto* player = body->AddComponent<dw::CapsuleCollider>();
  // The trigger hook is called directly, so neither physics nor overlapping bodies are needed. The
  // guest has no Player tag and leaves the door in state 0.
  door->OnTriggerEnter(*guest);
  EXPECT_EQ(door->State(), 0);
  door->OnTriggerEnter(*player);
  door->OnTriggerEnter(*player);
  EXPECT_EQ(CountNamed("LoadADS"), 1u) << "one loading screen";
  // The scene request comes between 1.9 and 2.1 seconds after the entry; until then only the
  // loading screen exists.
  StepSeconds(1.9f);
  EXPECT_EQ(dw::SceneManager::Requested(), "");
  StepSeconds(0.2f);
  EXPECT_EQ(dw::SceneManager::Requested(), "GameMode");
}

}  // namespace
}  // namespace duskwell::test

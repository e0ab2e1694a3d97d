/*
 * Drives the HUD counters and the hint countdown through their real templates and reads back the
 * text they show. Tests write a balance into StaticS and raise the matching change event, because
 * the counters take their new values on that event. SetUp opens the "Game" scene, then each test
 * that needs the HUD places it and steps a frame before looking its parts up by type. StaticS and
 * the event manager are shared by all of these parts, so the order of writing, triggering and
 * reading matters.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/CanvasReward.h"
#include "game/core/EventManager.h"
#include "game/ui/hud/HudCounters.h"
#include "game/ui/hud/Podskazka.h"
#include "support/game_fixture.h"

namespace duskwell::test {
namespace {

class HudTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    NewScene("Game");
    QuietLog();
  }
  void PlaceHud() {
    Place("Engine/LoadWorld/CanvasMain");
    Step();
  }
  template <class C>
  std::string Shown() {
    C* c = scene().FindObjectOfType<C>();
    return c && c->_text ? c->_text->GetText() : "<none>";
  }
  Money& money() { return *scene().FindObjectOfType<Money>(); }
  int ActiveCoins() {
    int n = 0;
    for (auto& c : money()._coins) n += c && c->ActiveSelf();
    return n;
  }
  // Inactive coins are skipped, so the result is 0 when no coin is flying.
  float FarthestCoin() {
    float far = 0;
    for (auto& c : money()._coins)
      if (c && c->ActiveSelf()) far = std::max(far, glm::length(c->GetComponent<dw::RectTransform>()->anchoredPosition));
    return far;
  }
};

TEST_F(HudTest, OpeningBalanceShowsWithoutAFlightAndOnlyGrowthFlies) {
  // The balance must be set before the HUD is placed, so that 40 is the opening amount and not a
  // gain.
  StaticS::_Money = 40;
  PlaceHud();
  EXPECT_EQ(Shown<Money>(), "40");
  EXPECT_EQ(ActiveCoins(), 0) << "the flight of the first refresh ends unseen";
  Step();
  EXPECT_FALSE(money().Flying());

  StaticS::_Money = 25;  // spending
  EventManager::TriggerEvent("changeMoney");
  EXPECT_EQ(Shown<Money>(), "25");
  EXPECT_FALSE(money().Flying());

  StaticS::_Money = 55;  // earning
  EventManager::TriggerEvent("changeMoney");
  ASSERT_TRUE(money().Flying());
  EXPECT_EQ(ActiveCoins(), static_cast<int>(money()._coins.size()));
  // Lets the coins travel for a moment, so that a restarted flight would show up as a larger
  // distance than this one.
  StepSeconds(0.1f);
  const float before = FarthestCoin();
  StaticS::_Money = 85;  // more during the flight: text only, the coins fly on
  EventManager::TriggerEvent("changeMoney");
  EXPECT_EQ(Shown<Money>(), "85");
  // The remembered amount moves on to 85 although no new flight starts, so the extra 30 does not
  // wait for a flight of its own.
  EXPECT_EQ(money().OldCount(), 85);
  EXPECT_LE(FarthestCoin(), before) << "a second flight would have thrown the coins back out";
  StepSeconds(1.0f);
  EXPECT_FALSE(money().Flying());
  EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(HudTest, CountersShowTheirValuesAndOnlyFoodAndWaterClampAtZero) {
  PlaceHud();
  struct Case { int food, water, lifes; const char *food_shown, *water_shown, *lifes_shown; };
  // The first case puts -3 in food and -1 in lifes: food reads "0" and is raised to 0 in StaticS
  // itself, while lifes shows and keeps -1.
  for (const Case& c : {Case{-3, 0, -1, "0", "0", "-1"}, Case{5, 99, 3, "5", "99", "3"}}) {
    StaticS::_Food = c.food;
    StaticS::_Water = c.water;
    StaticS::_Lifes = c.lifes;
    for (const char* e : {"changeFood", "changeWater", "changeLifes"}) EventManager::TriggerEvent(e);
    EXPECT_EQ(Shown<Food>(), c.food_shown);
    EXPECT_EQ(Shown<Water>(), c.water_shown);
    EXPECT_EQ(Shown<Lifes>(), c.lifes_shown);
    EXPECT_GE(StaticS::_Food, 0);
    EXPECT_EQ(StaticS::_Lifes, c.lifes);
  }
}

TEST_F(HudTest, HintTextRoundsHalvesToEvenAndIsEmptyOnceAvailable) {
  struct Case { float left; const char* text; };
  // 59.5 lies between 59 and 60 and goes to the even 60, 58.5 goes down to 58, and 0.5 goes to 0.
  // The text turns empty only at zero or below, so 0.4 still reads "0".
  for (const Case& c : {Case{60, "60"}, Case{59.5f, "60"}, Case{58.5f, "58"}, Case{0.5f, "0"}, Case{0.4f, "0"},
                        Case{0, ""}, Case{-0.2f, ""}})
    EXPECT_EQ(Podskazka::TimeText(c.left), c.text) << c.left;
}

TEST_F(HudTest, HintCountsUnpausedTimeRefusesEarlyAndOffersOnceThenRestarts) {
  PlaceHud();
  Place("UI/Podskazka");
  Step();
  Podskazka& hint = *scene().FindObjectOfType<Podskazka>();
  EXPECT_NE(hint.GetTransform().Parent(), nullptr) << "attached under the level interface";
  EXPECT_EQ(hint._Time->GetText(), "60");

  StaticS::_GamePause = true;
  StepSeconds(5);
  EXPECT_GT(hint.TimeLeft(), 59.9f) << "the countdown waits while paused";
  StaticS::_GamePause = false;

  // With 0.4 s left the click comes too early and gets a message. The 0.5 s step further down then
  // carries the countdown past zero.
  hint.SetTimeLeft(0.4f);
  ClearTrace();
  hint._Click();
  EXPECT_EQ(Count("open", "UI/Message"), 1) << "Help not available yet";
  EXPECT_FALSE(CanvasReward::instance);

  StepSeconds(0.5f);
  EXPECT_EQ(hint._Time->GetText(), "");
  // BeginFrame comes before each FeedKey so that the press and the release fall in separate input
  // frames.
  dw::Input::BeginFrame();
  dw::Input::FeedKey("n", true);
  Step();
  dw::Input::BeginFrame();
  dw::Input::FeedKey("n", false);
  Step();  // the key's release offers the video
  dw::Input::BeginFrame();
  ASSERT_TRUE(CanvasReward::instance);
  EXPECT_EQ(ADSOsko::RewardNumber, 2);
  EXPECT_EQ(ADSOsko::RewardDesc, " " + TranslateTex::Text(41));
  EXPECT_NEAR(hint.TimeLeft(), 60.0f, 0.05f) << "restarts at the offer, watched or not";
  EXPECT_EQ(hint._Time->GetText(), "60");
}

}  // namespace
}  // namespace duskwell::test

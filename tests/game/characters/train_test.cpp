// The train mode on the test level: the monster's level scaling, its retreat cycle and the win,
// the money objects, and the train carrying the player to the finish.
#include <gtest/gtest.h>

#include "engine/object/scene_manager.h"
#include "engine/physics/colliders.h"
#include "game/characters/ClassPoints.h"
#include "game/characters/train/ChooChooCharlie.h"
#include "game/characters/train/LoadGameChooChoo.h"
#include "game/characters/train/ObjectsMoney.h"
#include "game/characters/train/Poezd.h"
#include "game/core/EventManager.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"
#include "level_fixture.h"
#include "support/frame_stepper.h"

namespace chartest {
namespace {

using duskwell::ChooChooCharlie;
using duskwell::StaticS;

// Places actors by hand on the test level, steps frames and reads their public fields. The monster
// tests run AddMonster, Started, then Damage or a teleport followed by a frame, because a wound or
// a reached wagon changes the monster's state in its update and not in the call. Level, money and
// lives live in StaticS, which the monster, the money objects and the train mode share, so a level
// has to be set before an object starts. Scene changes are read back as the request held by
// SceneManager.
class TrainTest : public LevelTest {
 protected:
  // A monster without an agent, so only the test moves it.
  ChooChooCharlie* AddMonster(int lifes, dw::Vec3 at, float speed = 8) {
    dw::SceneObject* o = scene_.CreateObject("Monster");
    o->GetTransform().SetPosition(at);
    auto* m = o->AddComponent<ChooChooCharlie>();
    // Hit points and speed are set before RunStarts because the start scales them by the player's
    // level: 100 points at level 4 become 120.
    m->_valueLifes = lifes;
    m->_ValueSpeed = speed;
    scene_.RunStarts();
    return m;
  }
  // A wagon is a bare object tagged Bot; a monster that attacks it holds it in _Bot.
  dw::SceneObject* AddWagon(dw::Vec3 at) {
    dw::SceneObject* o = scene_.CreateObject("Wagon");
    o->SetTag("Bot");
    o->GetTransform().SetPosition(at);
    return o;
  }
  // The extra 0.1 s carries the clock past the start delay. ASSERT_TRUE needs a void function, and
  // a failure returns from this helper without ending the test that called it.
  void Started(ChooChooCharlie* m) {
    Step(ChooChooCharlie::kStartDelay + 0.1f);
    ASSERT_TRUE(m->_StartGame);
  }
  // Puts the monster on its retreat point, so the next frame ends the retreat.
  void Arrive(ChooChooCharlie* m) {
    // _PointGo must already be chosen, so call this during a retreat (state 2).
    m->_TeleporteT(m->_PointGo);
    StepFrame();
  }
};

TEST_F(TrainTest, LevelScalesHitPointsSpeedAndWait) {
  struct Case {
    int level;
    int lifes;
    float speed, wait;
  } cases[] = {{0, 100, 8, 5}, {4, 120, 8.8f, 3}, {10, 150, 10, 0}, {30, 250, 12, 0}};
  // The cases fit 5 hit points and 0.2 speed more per level, and 0.5 s less wait. At level 30 the
  // speed would be 8 + 6 = 14 but stops at 12, and the wait stops at 0 from level 10 on.
  for (const Case& c : cases) {
    // The level goes first, since AddMonster runs the start that reads it.
    StaticS::_LevelPlayer = c.level;
    ChooChooCharlie* m = AddMonster(100, {0, 0, 0});
    EXPECT_EQ(m->_valueLifes, c.lifes) << "level " << c.level;
    EXPECT_EQ(m->_LifesMax, c.lifes);
    EXPECT_EQ(m->_LifesSave, c.lifes);
    EXPECT_NEAR(m->_ValueSpeed, c.speed, 1e-4f) << "level " << c.level;
    EXPECT_FLOAT_EQ(m->_timerWaitState0, c.wait) << "level " << c.level;
  }
}

TEST_F(TrainTest, AttackSpeedRisesWithTheWagonsDistance) {
  ChooChooCharlie* m = AddMonster(100, {0, 0, 0}, 9);
  EXPECT_FLOAT_EQ(m->AttackSpeed(10), 9);
  // At 30 the monster still has its own speed of 9; the run speed begins between there and 35, the
  // sprint between 35 and 45.
  EXPECT_FLOAT_EQ(m->AttackSpeed(30), 9);
  EXPECT_FLOAT_EQ(m->AttackSpeed(35), ChooChooCharlie::kRunSpeed);
  EXPECT_FLOAT_EQ(m->AttackSpeed(45), ChooChooCharlie::kSprintSpeed);
}

TEST_F(TrainTest, RetreatsAfterEachFifthAndForgetsDamageTakenOnTheWay) {
  AddPlayer({0, 0, 30});
  AddPatrolPoint({-6, 0, 2});
  AddPatrolPoint({0, 0, 34});
  ChooChooCharlie* m = AddMonster(100, {5, 0, 14});
  Started(m);
  const int money = StaticS::_Money;

  m->Damage(19.9f);  // 19 points: not yet a fifth
  StepFrame();
  EXPECT_NE(m->_State, 2);
  // 19.9 counted as 19, so this point makes 20, exactly a fifth of 100.
  m->Damage(1);
  StepFrame();
  ASSERT_EQ(m->_State, 2) << "20 of 100 lost";
  EXPECT_EQ(m->_LifesSave, 80);
  // From (5, 14) this marker is about 16.3 m away and the other about 20.6 m. The player at z = 30
  // is 4 m from the other one, so the two searches give different answers.
  EXPECT_EQ(m->_PointGo, dw::Vec3(-6, 0, 2)) << "the marker nearest the monster";

  // This leaves 45, well past the next fifth at 60, yet the retreat under way goes on.
  m->Damage(35);  // taken while running away
  StepFrame();
  EXPECT_EQ(m->_State, 2) << "no second retreat on the way";
  Arrive(m);
  // Arriving puts the hit points back to _LifesSave, the 80 stored when the retreat began.
  EXPECT_EQ(m->_valueLifes, 80) << "the damage of the retreat is forgotten";
  EXPECT_EQ(m->_State, 0);
  EXPECT_EQ(m->GetTransform().Position(), dw::Vec3(0, 0, 34)) << "back at the marker nearest the player";
  EXPECT_EQ(StaticS::_Money, money + 2);

  // On the marker at z = 34 the nearest retreat point would be the one under its feet, at distance
  // 0. Moving away gives the next retreat a way to go.
  m->_TeleporteT({5, 0, 14});  // off again towards the train
  m->Damage(20);
  StepFrame();
  EXPECT_EQ(m->_State, 2);
  // The step is still a fifth of the full 100, not of the 80 left: 80 - 20 = 60.
  EXPECT_EQ(m->_LifesSave, 60) << "the next fifth counts from the last retreat";
}

TEST_F(TrainTest, BelowFiveHitPointsEveryPointLostIsARetreat) {
  // A fifth of 4 truncates to 0, which would retreat, arrive and pay again every frame.
  AddPlayer({0, 0, 30});
  AddPatrolPoint({0, 0, 34});
  ChooChooCharlie* m = AddMonster(4, {0, 0, 20});
  const int money = StaticS::_Money;
  Started(m);
  // 4 / 5 is 0 in whole numbers, so the step is held at 1 at least.
  EXPECT_EQ(m->WoundStep(), 1);
  EXPECT_NE(m->_State, 2) << "unhurt: no retreat";
  EXPECT_EQ(StaticS::_Money, money);
  m->Damage(1);
  StepFrame();
  EXPECT_EQ(m->_State, 2);
  EXPECT_EQ(m->_LifesSave, 3);
}

TEST_F(TrainTest, ReachingAWagonTakesALifeAndRetreats) {
  AddPlayer({0, 0, 30});
  AddPatrolPoint({-6, 0, 2});
  dw::SceneObject* wagon = AddWagon({5, 1, 20});
  ChooChooCharlie* m = AddMonster(100, {5, 0, 40});
  int lifeEvents = 0;
  duskwell::EventManager::StartListening("changeLifes", nullptr, "count", [&](const duskwell::EventData&) { ++lifeEvents; });
  Started(m);
  // With the wait at zero the next frame picks a wagon and goes over to the attack, state 1.
  m->_timerWaitState0 = 0;
  StepFrame();
  ASSERT_EQ(m->_State, 1);
  EXPECT_EQ(m->_Bot.Get(), wagon);
  EXPECT_EQ(StaticS::_Lifes, 3) << "20 m away: not yet";
  // Now 9.5 m away along the track, about 9.55 m with the wagon's height, which counts as reached.
  m->_TeleporteT({5, 0, 29.5f});
  StepFrame();
  EXPECT_EQ(m->_State, 2);
  EXPECT_EQ(StaticS::_Lifes, 2);
  EXPECT_EQ(lifeEvents, 1);
}

TEST_F(TrainTest, BeatenOnlyAtZeroDuringARetreatAndTheWinIsAskedOnce) {
  AddPlayer({0, 0, 30});
  AddPatrolPoint({-6, 0, 2});
  ChooChooCharlie* m = AddMonster(10, {0, 0, 20});
  Started(m);
  m->_timerWaitState0 = 1e9f;  // stays choosing
  // A fifth of 10 is 2, so this starts the retreat in which the monster can be beaten.
  m->Damage(2);
  StepFrame();
  ASSERT_EQ(m->_State, 2);
  // 8 - 20 is below zero, and with the retreat running this ends the fight instead of being
  // forgotten on arrival.
  m->Damage(20);
  StepFrame();
  EXPECT_EQ(m->_StateLoadEndScene, 1);
  // A hit on a beaten monster must not ask for the win again.
  m->Damage(5);
  Step(2.1f);
  EXPECT_EQ(dw::SceneManager::Requested(), "Win");
  // Clearing the request makes a second one visible in the 3 s that follow.
  dw::SceneManager::ClearRequest();
  Step(3);
  EXPECT_EQ(dw::SceneManager::Requested(), "") << "asked once";
}

TEST_F(TrainTest, NoMarkersGiveTheZeroPoint) {
  AddPlayer({0, 0, 30});
  // Neither the monster nor the player stands at the origin, so a zero result cannot be the place
  // of either.
  ChooChooCharlie* m = AddMonster(100, {3, 0, 5});
  Started(m);
  EXPECT_EQ(m->_GetNearPoint(), dw::Vec3(0, 0, 0));
  EXPECT_EQ(m->_GetNearPointFPSController(), dw::Vec3(0, 0, 0));
  EXPECT_EQ(m->_GetBotRandom(), nullptr) << "no wagons";
}

TEST_F(TrainTest, MoneyObjectAtLevelTwoBreaksOnTheThirdHitAndPaysTwo) {
  AddPlayer({0, 0, 30});
  StaticS::_LevelPlayer = 2;
  StaticS::_Money = 10;
  dw::SceneObject* box = scene_.CreateObject("Box");
  box->GetTransform().SetPosition({0, 0, 25});
  auto* money = box->AddComponent<duskwell::ObjectsMoney>();
  scene_.RunStarts();
  // At level 2 the object starts with 5 points. Hits of 2.5 count as 2, giving 3, 1 and then -1,
  // which breaks it.
  EXPECT_EQ(money->_Lifes, 5);
  money->Damage(2.5f);
  money->Damage(2.5f);
  EXPECT_EQ(money->_Lifes, 1) << "each hit counts 2";
  EXPECT_TRUE(box->ActiveSelf());
  EXPECT_EQ(StaticS::_Money, 10);
  money->Damage(2.5f);
  EXPECT_FALSE(box->ActiveSelf());
  EXPECT_EQ(StaticS::_Money, 12);
  money->Damage(2.5f);  // a stray hit before the object goes pays nothing more
  EXPECT_EQ(StaticS::_Money, 12);
}

TEST_F(TrainTest, MoneyObjectsLeftFarBehindAreCleared) {
  AddPlayer({0, 0, 30});
  dw::SceneObject* near = scene_.CreateObject("Near");
  // The player is at z = 30, so this object is 90 m behind and the other 105 m; the clearing
  // distance lies between them.
  near->GetTransform().SetPosition({0, 0, -60});
  near->AddComponent<duskwell::ObjectsMoney>();
  dw::SceneObject* far = scene_.CreateObject("Far");
  far->GetTransform().SetPosition({0, 0, -75});
  far->AddComponent<duskwell::ObjectsMoney>();
  // The object may be destroyed during the frame, after which the raw pointer could not be read;
  // the handle can be tested for that.
  const dw::Handle<dw::SceneObject> farHandle(far);
  scene_.RunStarts();
  StepFrame();
  EXPECT_TRUE(near->ActiveSelf()) << "90 m";
  EXPECT_TRUE(!farHandle || !farHandle->ActiveSelf()) << "105 m";
}

TEST_F(TrainTest, TrainCarriesThePlayerPastTheFinishIn200Seconds) {
  // A flat car whose floor runs the whole way; the player rides it from z = 0.
  dw::SceneObject* train = scene_.CreateObject("Train");
  train->AddComponent<duskwell::Poezd>();
  dw::SceneObject* floor = scene_.CreateObject("Floor");
  floor->GetTransform().SetParent(&train->GetTransform());
  floor->GetTransform().SetLocalPosition({30, 0.9f, 0});
  floor->GetTransform().SetLocalScale({3, 0.2f, 12});
  floor->AddComponent<dw::BoxCollider>();
  dw::SceneObject* start = scene_.CreateObject("StartUp");
  auto* mode = start->AddComponent<duskwell::LoadGameChooChoo>();
  // The floor's centre is at 0.9 and it is 0.2 thick, so its top is at 1.0 and the player starts
  // 0.05 above it.
  AddPlayer({30, 1.05f, 0});
  StaticS::_Lifes = 3;
  const float step = 0.05f;
  // 199 s at 6 m/s is 1194 m, just short of the finish at 1200.
  for (float t = 0; t < 199; t += step) dwtest::StepFrame(scene_, step);
  EXPECT_TRUE(mode->_StartGame);
  EXPECT_NEAR(train->GetTransform().Position().z, 1194, 0.5f);
  EXPECT_NEAR(mode->_Z, 1194, 0.5f) << "the player rode along";
  EXPECT_EQ(mode->_StateWin, 0);
  // Another 1.2 s brings the train to about 1201 m, over the line.
  for (float t = 0; t < 1.2f; t += step) dwtest::StepFrame(scene_, step);
  EXPECT_EQ(mode->_StateWin, 1) << "past 1200 after 200 s";
  EXPECT_EQ(mode->_StateLoose, 0);
  // The win state is set at the line; the scene request follows within about two seconds.
  Step(2.1f);
  EXPECT_EQ(dw::SceneManager::Requested(), "Win");
}

TEST_F(TrainTest, NoLivesLeftLosesOnce) {
  AddPlayer({0, 0, 30});
  auto* mode = scene_.CreateObject("StartUp")->AddComponent<duskwell::LoadGameChooChoo>();
  scene_.RunStarts();
  // The mode first runs with lives in hand, so the loss below comes from the count falling to
  // zero.
  Step(1.1f);
  StaticS::_Lifes = 0;
  Step(2.2f);
  EXPECT_EQ(mode->_StateLoose, 1);
  EXPECT_EQ(dw::SceneManager::Requested(), "GameOver");
  dw::SceneManager::ClearRequest();
  Step(3);
  EXPECT_EQ(dw::SceneManager::Requested(), "");
}

}  // namespace
}  // namespace chartest

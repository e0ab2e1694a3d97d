// Pets: records kept across pets and kinds, following thresholds, ageing and care, the enemy
// warning and its hint window, taps gated by open windows, and the box's dismissal rule.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene_object.h"
#include "game/ads/CanvasReward.h"
#include "game/characters/Bots.h"
#include "game/core/StaticS.h"
#include "game/items/BackPack.h"
#include "game/items/kinds/PetBoxes.h"
#include "game/pets/CanvasPetControll.h"
#include "game/pets/PetKinds.h"
#include "game/player/FPSController.h"
#include "game/ui/messages/OneShotTimers.h"
#include "pet_fixture.h"

namespace pettest {
namespace {

using duskwell::Pets;
using duskwell::StaticS;


TEST_F(PetTest, RecordsAreFoundAgainByKindAndKeepTheirValues) {
  AddPlayer(kHere);
  Pets* cat = AddPet("Cat1", kHere);
  ASSERT_TRUE(cat && cat->_PetClass);
  EXPECT_EQ(Pets::instance.Get(), cat);
  cat->_PetClass->_Skill = 7;
  cat->_PetClass->_Age = 3;
  // Only the pet goes; its record stays in StaticS::_Pets, where the next pet of the same kind
  // finds it.
  cat->_Destroy();
  StepFrame();

  // A later cat, even in a scene of its own, shares the record; another kind adds one.
  Pets* again = AddPet("Cat1", kHere);
  Pets* dog = AddPet("Dog1", kHere + dw::Vec3(1, 0, 0));
  ASSERT_TRUE(again && dog);
  EXPECT_EQ(again->_PetClass->_Skill, 7);
  EXPECT_EQ(again->_PetClass->_Age, 3);
  // Three pets were made but only two kinds, so there are two records, in the order in which the
  // kinds first appeared.
  ASSERT_EQ(StaticS::_Pets->size(), 2u);
  EXPECT_EQ((*StaticS::_Pets)[0]->_Class, "Cat1");
  EXPECT_EQ((*StaticS::_Pets)[1]->_Class, "Dog1");
  EXPECT_EQ(dog->_PetClass->_Skill, 0);
  EXPECT_EQ(dog->_pathSoundPet, "Sounds/Standart/Pets/dog");
}

// Covers the overlap of two pets: the box switches the old one off at once, the new one registers
// when the starts run, and the old one is removed only with the next frame.
TEST_F(PetTest, ABoxDismissesThePetAndTheNewOneStaysRegistered) {
  duskwell::FPSController* player = AddPlayer(kHere);
  Pets* first = AddPet("Dog1", kHere);
  ASSERT_TRUE(first);
  dw::SceneObject* boxObject = scene_.CreateObject("Box");
  auto* box = boxObject->AddComponent<duskwell::cat1Store>();
  box->_Name = "cat1Store";
  // The old pet is destroyed at the end of the frame in which the new one registered.
  EXPECT_EQ(box->_ActionInBackpack(), 1);
  EXPECT_FALSE(first->Object().ActiveInHierarchy());
  scene_.RunStarts();
  Pets* second = Pets::instance.Get();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  // The old pet is torn down here, after its successor took over Pets::instance, and must not
  // clear it.
  StepFrame();
  EXPECT_EQ(Pets::instance.Get(), second);
  EXPECT_EQ(CountNamed("Dog1"), 0);
  EXPECT_LT(glm::distance(second->GetTransform().Position(), player->GetTransform().Position()), 1.0f);
}

// The following thresholds on a pet without an agent, stepped by hand so nothing else moves.
TEST_F(PetTest, FollowingStartsBeyondFourAndStopsBelowTwo) {
  AddPlayer(kHere);
  dw::SceneObject* o = scene_.CreateObject("Cat");
  auto* pet = o->AddComponent<duskwell::Cat1>();
  scene_.RunStarts();
  // Both limits are strict. Standing (0), the pet stays at 4.0 and sets off at 4.01; running (1),
  // it goes on at 2.0 and stops at 1.99. Between the limits it keeps its state, so it does not
  // flicker between the two.
  struct Case {
    int state;
    float distance;
    int expected;
  } cases[] = {{0, 4.0f, 0}, {0, 4.01f, 1}, {1, 2.0f, 1}, {1, 1.99f, 0}};
  const dw::Vec3 player = StaticS::_FPSController->GetTransform().Position();
  for (const Case& c : cases) {
    pet->_State = c.state;
    o->GetTransform().SetPosition(player + dw::Vec3(c.distance, 0, 0));
    pet->Update();
    EXPECT_EQ(pet->_State, c.expected) << "state " << c.state << " at " << c.distance;
  }
}

TEST_F(PetTest, AgeingCountsWholeMinutesAndCareFillsFromTheThirdMinute) {
  AddPlayer(kHere);
  auto* pet = scene_.CreateObject("Cat")->AddComponent<duskwell::Cat1>();
  scene_.RunStarts();
  duskwell::PetClass& record = *pet->_PetClass;
  // The frame time is global, so it is saved here and put back at the end for the tests that
  // follow.
  const float saved = dw::Time::deltaTime;

  // 0.7 s frames: the 86th frame passes 60 s; the excess is not carried.
  dw::Time::deltaTime = 0.7f;
  // 85 frames make 59.5 s, still short of a minute; one more makes 60.2 s, and the spare 0.2 s is
  // dropped.
  for (int i = 0; i < 85; ++i) pet->Update();
  EXPECT_EQ(record._Age, 0);
  pet->Update();
  EXPECT_EQ(record._Age, 1);
  EXPECT_EQ(pet->SecondsTowardsMinute(), 0.0f);

  // Exact half-second frames up to just before the third minute: care untouched.
  dw::Time::deltaTime = 0.5f;
  // Half seconds add up without rounding error. 239 frames are 119.5 s, which takes the age from 1
  // to 2; the 240th completes a second full minute and makes it 3, so reaching 60 s exactly is
  // enough.
  for (int i = 0; i < 239; ++i) pet->Update();
  EXPECT_EQ(record._Age, 2);
  EXPECT_EQ(record._Eat + record._Wash + record._Happy, 0);
  pet->Update();
  EXPECT_EQ(record._Age, 3);
  // 20 frames are 10 s, and each care value then stands at 10: one point per second.
  for (int i = 0; i < 20; ++i) pet->Update();
  EXPECT_EQ(record._Eat, 10);
  EXPECT_EQ(record._Wash, 10);
  EXPECT_EQ(record._Happy, 10);
  dw::Time::deltaTime = saved;
}

TEST_F(PetTest, EnemyWarningNeedsAnAwakeEnemyInsideTheRadiusAndThreeSecondsBetween) {
  AddPlayer(kHere);
  auto* pet = scene_.CreateObject("Cat")->AddComponent<duskwell::Cat1>();
  scene_.RunStarts();
  pet->_State = 2;  // keep it out of the following logic
  const dw::Vec3 player = StaticS::_FPSController->GetTransform().Position();
  // Starts exactly on the radius, which must not yet count as near.
  duskwell::Bots* enemy = AddEnemy(player + dw::Vec3(0, 0, Pets::_distanceToEnemy));
  const float t0 = pet->LastEnemyWarning();

  // Ten seconds on, the pause between warnings is over, so only the distance can hold this one
  // back.
  dw::Time::time = t0 + 10;
  pet->Update();
  EXPECT_EQ(pet->LastEnemyWarning(), t0) << "exactly at the radius";
  EXPECT_EQ(CountNamed("CanvasInfoHelpPetsEnemy"), 1) << "the hint comes near or far";

  // One hundredth closer with the clock unchanged, so the distance alone brings the warning.
  enemy->GetTransform().SetPosition(player + dw::Vec3(0, 0, Pets::_distanceToEnemy - 0.01f));
  pet->Update();
  EXPECT_EQ(pet->LastEnemyWarning(), t0 + 10);
  ASSERT_TRUE(pet->FxSkull());
  EXPECT_EQ(pet->FxSkull()->GetTransform().Parent(), &pet->GetTransform());
  EXPECT_NEAR(pet->FxSkull()->GetTransform().Position().y, pet->GetTransform().Position().y + 1.5f, 1e-4f);
  // The skull lasts 3 s, as long as the shortest pause between warnings, so one sign has run out
  // before the next is due.
  EXPECT_FLOAT_EQ(pet->FxSkull()->GetComponent<duskwell::DestroyObject>()->_TimeLeft, 3.0f);

  dw::Time::time = t0 + 13;  // exactly 3 s later: too soon
  pet->Update();
  EXPECT_EQ(pet->LastEnemyWarning(), t0 + 10);
  // The pause has to be longer than 3 s: 13 - 10 was not enough, 13.01 - 10 is.
  dw::Time::time = t0 + 13.01f;
  pet->Update();
  EXPECT_EQ(pet->LastEnemyWarning(), t0 + 13.01f);

  // Asleep (inactive or disabled), the enemy never warns.
  dw::Time::time = t0 + 20;
  // Nearly 7 s have passed and the enemy is still inside the radius, so only its sleep can stop
  // the warning. The component is switched off first, then the whole object.
  enemy->SetEnabled(false);
  pet->Update();
  enemy->SetEnabled(true);
  enemy->Object().SetActive(false);
  pet->Update();
  EXPECT_EQ(pet->LastEnemyWarning(), t0 + 13.01f);
  EXPECT_EQ(CountNamed("CanvasInfoHelpPetsEnemy"), 1) << "once per pet";
}

// The hint only needs an enemy to exist, while the skull needs one that is awake. Hence one hint
// and no skull here.
TEST_F(PetTest, AnInactiveEnemyStillBringsTheHintAndANewPetShowsItAgain) {
  AddPlayer(kHere);
  duskwell::Bots* enemy = AddEnemy(kHere + dw::Vec3(0, 0, 2));
  enemy->Object().SetActive(false);
  Pets* first = AddPet("Cat1", kHere);
  ASSERT_TRUE(first);
  StepFrame();
  EXPECT_EQ(CountNamed("CanvasInfoHelpPetsEnemy"), 1);
  EXPECT_FALSE(first->FxSkull());
  first->_Destroy();
  StepFrame();
  AddPet("Cat1", kHere);
  StepFrame();
  // The first hint is still in the scene, and the second pet adds its own because the once-only
  // rule is kept per pet.
  EXPECT_EQ(CountNamed("CanvasInfoHelpPetsEnemy"), 2);
}

TEST_F(PetTest, ATapOpensThePetWindowUnlessAWindowIsOpen) {
  AddPlayer(kHere);
  Pets* pet = AddPet("ArcticFox1", kHere);
  ASSERT_TRUE(pet);
  dw::SceneObject* holder = scene_.CreateObject("OpenWindow");
  // Each case puts one kind of window on the holder by itself, so every one of them must block the
  // tap alone.
  struct Case {
    const char* window;
    void (*open)(dw::SceneObject&);
  } cases[] = {
      {"backpack", [](dw::SceneObject& o) { duskwell::BackPack::instance = o.AddComponent<duskwell::BackPack>(); }},
      {"reward", [](dw::SceneObject& o) { o.AddComponent<duskwell::CanvasReward>(); }},
      {"pet window", [](dw::SceneObject& o) { o.AddComponent<duskwell::CanvasPetControll>(); }},
  };
  for (const Case& c : cases) {
    c.open(*holder);
    pet->_OnTap();
    // Counts objects by name. The holder is called "OpenWindow", so a pet window component placed
    // on it is not mistaken for one opened by the tap.
    EXPECT_EQ(CountNamed("CanvasPetControll"), 0) << c.window;
    for (const auto& comp : holder->Components()) scene_.Destroy(comp.get());
    // Carries out the removals; afterwards the backpack pointer set by hand and the pause flag are
    // cleared, so nothing from this case blocks the next tap.
    StepFrame();
    duskwell::BackPack::instance.Reset();
    StaticS::_GamePause = false;
  }
  pet->_OnTap();
  ASSERT_EQ(CountNamed("CanvasPetControll"), 1);
  ASSERT_TRUE(duskwell::CanvasPetControll::instance);
  EXPECT_EQ(duskwell::CanvasPetControll::instance->_Pet.Get(), pet);
  EXPECT_TRUE(StaticS::_GamePause);
  duskwell::CanvasPetControll::instance->_Close();
  // Closing takes effect with the next frame, after which both the window's instance and the pause
  // have to be gone.
  StepFrame();
  EXPECT_FALSE(duskwell::CanvasPetControll::instance);
  EXPECT_FALSE(StaticS::_GamePause);
}

}  // namespace
}  // namespace pettest

// Pet abilities through the pet window: experience gates, costs taken on success only, the
// school's exact ten lessons at any frame rate, the dig, and the searches' candidates.
#include <gtest/gtest.h>

#include "engine/object/scene_object.h"
#include "engine/resources/instantiate.h"
#include "game/characters/Bots.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/items/Objects.h"
#include "game/pets/CanvasPetControll.h"
#include "game/pets/Capabilities.h"
#include "game/pets/Pets.h"
#include "pet_fixture.h"
#include "support/frame_stepper.h"

namespace pettest {
namespace {

using duskwell::Capabilities;
using duskwell::CanvasPetControll;
using duskwell::Pets;


// pet_ stays null until Begin has run. Tests that loop over cases use this to build the level once
// and keep the same pet.
class AbilityTest : public PetTest {
 protected:
  Pets* pet_ = nullptr;

  void Begin(int skill) {
    AddPlayer(kHere);
    pet_ = AddPet("Dog1", kHere + dw::Vec3(1, 0, 0));
    ASSERT_TRUE(pet_);
    // AddPet has already run the starts, so the pet's record exists and can take the skill here.
    pet_->_PetClass->_Skill = skill;
    StepFrame();
  }
  // Goes through the tap as a player would. The result is null if the tap opened no window.
  CanvasPetControll* OpenWindow() {
    pet_->_OnTap();
    return CanvasPetControll::instance.Get();
  }
  // The kind names the object and also picks the component; any name but "PointPetSchool" makes a
  // PointRiches.
  void AddMarker(const char* kind, dw::Vec3 at) {
    dw::SceneObject* o = scene_.CreateObject(kind);
    o->GetTransform().SetPosition(at);
    if (std::string(kind) == "PointPetSchool")
      o->AddComponent<duskwell::PointPetSchool>();
    else
      o->AddComponent<duskwell::PointRiches>();
  }
  duskwell::Objects* AddItem(const std::string& name, dw::Vec3 at) {
    dw::SceneObject* o = scene_.CreateObject(name);
    o->GetTransform().SetPosition(at);
    auto* item = o->AddComponent<duskwell::Objects>();
    item->_Name = name;
    return item;
  }
  int Skill() const { return pet_->_PetClass->_Skill; }
  // Gives null both when no ability is running and when the running one is of another type.
  template <class T>
  T* Ability() const {
    return dynamic_cast<T*>(pet_->_Capabilitie.Get());
  }
};

TEST_F(AbilityTest, ButtonsAskForTheirExperienceAndKeepTheWindowOpenWhenShort) {
  // Each gate is tried one point short and exactly met: 10 for the treasure hunt, 20 for either
  // search. The school asks for nothing, so 0 is enough.
  struct Case {
    int skill;
    void (CanvasPetControll::*button)();
    bool starts;
  } cases[] = {{9, &CanvasPetControll::_CapabilitiesTreasureHunt, false},
               {10, &CanvasPetControll::_CapabilitiesTreasureHunt, true},
               {19, &CanvasPetControll::_CapabilitiesFindObjects, false},
               {20, &CanvasPetControll::_CapabilitiesFindObjects, true},
               {19, &CanvasPetControll::_CapabilitiesSearchEnemy, false},
               {20, &CanvasPetControll::_CapabilitiesSearchEnemy, true},
               {0, &CanvasPetControll::_CapabilitiesSchool, true}};
  Begin(0);
  for (const Case& c : cases) {
    pet_->_PetClass->_Skill = c.skill;
    CanvasPetControll* window = OpenWindow();
    ASSERT_TRUE(window) << c.skill;
    (window->*c.button)();
    EXPECT_EQ(static_cast<bool>(pet_->_Capabilitie), c.starts) << c.skill;
    EXPECT_EQ(window->Object().ActiveInHierarchy(), !c.starts) << c.skill;
    EXPECT_EQ(Skill(), c.skill) << "nothing spent on choosing";
    // An open window would block the next tap and a running ability would spoil the next case, so
    // both are ended before the frame is stepped.
    if (!c.starts) window->_Close();
    if (Capabilities* a = pet_->_Capabilitie.Get()) a->Cancel();
    StepFrame();
  }
}

TEST_F(AbilityTest, SchoolGivesExactlyTenAtAnyFrameRate) {
  for (float fps : {30.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    if (!pet_) {
      Begin(3);
      AddMarker("PointPetSchool", kHere + dw::Vec3(0, 0, 4));
    }
    // The first pass leaves the skill at 13, so it is put back for the second rate. Ten lessons
    // then lead from 3 to 13 both times.
    pet_->_PetClass->_Skill = 3;
    OpenWindow()->_CapabilitiesSchool();
    StepAt(fps, 0.2f);
    ASSERT_TRUE(Ability<duskwell::petSchool>());
    EXPECT_EQ(pet_->_State, 2);
    bool sawGreen = false;
    // The limit of 30 simulated seconds, 900 frames at 30 fps, makes a series that never ends fail
    // instead of hanging.
    for (float t = 0; t < 30 && pet_->_Capabilitie; t += 1 / fps) {
      dwtest::StepFrame(scene_, 1 / fps);
      // Looked for after every frame, as the text need not still be there when the series is over.
      sawGreen = sawGreen || CountNamed("text3Ddamage") > 0;
    }
    EXPECT_FALSE(pet_->_Capabilitie) << "the series ends by itself";
    EXPECT_EQ(Skill(), 13);
    EXPECT_TRUE(sawGreen);
    StepFrame();
    EXPECT_EQ(pet_->_State, 0) << "back to following";
  }
}

// The search is replaced before it has found the radio, so its price of 20 must not be taken. No
// school marker is placed, and the skill has to stay at 20 with no find marked.
TEST_F(AbilityTest, SchoolCancelsARunningSearchWithoutCost) {
  Begin(20);
  AddItem("radio", kHere + dw::Vec3(6, 0, 6));
  OpenWindow()->_CapabilitiesFindObjects();
  StepFrame();
  ASSERT_TRUE(Ability<duskwell::findObjects>());
  OpenWindow()->_CapabilitiesSchool();
  StepFrame();
  EXPECT_TRUE(Ability<duskwell::petSchool>());
  Step(5);
  EXPECT_EQ(Skill(), 20);
  EXPECT_EQ(CountNamed("FxInfo"), 0);
}

TEST_F(AbilityTest, TreasureIsDugBelowOneThreeIntoElevenCoins) {
  Begin(10);
  const dw::Vec3 treasure = kHere + dw::Vec3(3, 0, 6);
  AddMarker("PointRiches", treasure);
  OpenWindow()->_CapabilitiesTreasureHunt();
  ASSERT_TRUE(StepUntil([&] { return !pet_->_Capabilitie; }, 15));
  // The hunt costs its whole gate of 10, taken only once the treasure is found.
  EXPECT_EQ(Skill(), 0);
  EXPECT_EQ(CountNamed("coin"), 11);
  EXPECT_EQ(CountNamed("PointRiches"), 0);
  EXPECT_EQ(CountNamed("FxInfo"), 1);
  for (const auto& o : scene_.Objects()) {
    if (o->Name() != "coin") continue;
    const dw::Vec3 d = o->GetTransform().Position() - treasure;
    // Two offsets add up here: a coin may lie up to 2.1 from the treasure along x and 1.8 along z.
    // Height is not checked.
    EXPECT_LE(std::abs(d.x), 0.8f + 1.3f);
    EXPECT_LE(std::abs(d.z), 0.5f + 1.3f);
  }
}

TEST_F(AbilityTest, ItemSearchTakesNoCoinsDoorsOrLocksAndSeesThirtyMetres) {
  Begin(20);
  // Along the corridor, north of the sight wall, where a straight line is a clear path.
  pet_->_State = 2;
  pet_->_TeleporteT({0, pet_->GetTransform().Position().y, 9});
  // Read back after the teleport, so the distances below count from where the pet really stands.
  const dw::Vec3 at = pet_->GetTransform().Position();
  // Added before the guitar so that the search meets it first. At 30.01 it is just out of sight,
  // while the guitar at 30.0 is just within.
  auto* far = AddItem("radio", at + dw::Vec3(0, 0, 30.01f));
  AddItem("coin", at + dw::Vec3(0, 0, 2));
  AddItem("door", at + dw::Vec3(0, 0, 3));
  AddItem("LockByKey", at + dw::Vec3(0, 0, 4));
  auto* edge = AddItem("guitar", at + dw::Vec3(0, 0, 30.0f));
  // Added directly, without the window and its experience check. _Pet is set before RunStarts,
  // which gathers the candidates.
  auto* search = pet_->Object().AddComponent<duskwell::findObjects>();
  search->_Pet = pet_;
  scene_.RunStarts();
  ASSERT_EQ(search->_Objects.size(), 2u) << "coin, door and lock left out";
  search->Update();  // the far radio: kept for a later pass
  EXPECT_EQ(search->_State, 0);
  EXPECT_EQ(search->_Objects.size(), 2u);
  // One candidate is looked at per update: the first pass went to the radio, and only this one
  // reaches the guitar.
  search->Update();
  EXPECT_EQ(search->_ObjectGo.Get(), edge);
  (void)far;
}

TEST_F(AbilityTest, EnemySearchMarksAndCostsAndHitsOnlyThroughTheRelay) {
  for (bool relay : {false, true}) {
    SCOPED_TRACE(relay);
    if (!pet_) Begin(20);
    pet_->_PetClass->_Skill = 20;
    duskwell::Bots* enemy = AddEnemy(kHere + dw::Vec3(5, 0, 3), relay);
    OpenWindow()->_CapabilitiesSearchEnemy();
    ASSERT_TRUE(StepUntil([&] { return !pet_->_Capabilitie; }, 15));
    EXPECT_EQ(Skill(), 0);
    // The relay is a Damage component pointing at the enemy. With it the hit takes 2 of the 10
    // points, without it none, yet the search costs 20 either way.
    EXPECT_EQ(enemy->_valueLifes, relay ? 8 : 10);
    int marks = 0;
    for (dw::Transform* child : enemy->GetTransform().Children()) marks += child->Object().Name() == "FxInfo";
    EXPECT_EQ(marks, 1) << "the mark moves with the enemy";
    // Puts this enemy out of the running, so the second pass can only find the new one.
    enemy->Object().SetActive(false);
    enemy->Object().SetTag("Untagged");
    StepFrame();
  }
}

}  // namespace
}  // namespace pettest

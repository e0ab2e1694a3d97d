// Item kinds with effects, and the level objects that are not picked up: shop items, locks,
// doors, breakable blocks, the board ramp, fruit plants and dropped objects.
#include "engine/navigation/navmesh_obstacle.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/core/localisation/Translate.h"
#include "game/items/kinds/PetBoxes.h"
#include "game/items/world/Breakables.h"
#include "game/items/world/FruitPlants.h"
#include "game/items/world/LockByKey.h"
#include "game/items/world/RigidbodyObjectSpawn.h"
#include "game/items/world/TradeObjects.h"
#include "game/items/world/door.h"
#include "game/items/world/wood_repeat.h"
#include "items_fixture.h"

namespace itemstest {
namespace {

// Exercises item kinds and level objects inside a running scene. Items are spawned and used
// against the inventory that Hold sets up, while level objects come from prefabs or are built on
// bare scene objects, and their actions are then called directly. Money, food, water, the tool in
// the hand and the messages on screen are shared state that the tests set and read back. Effects
// such as a shop tap or the removal of an object show only after the scene is stepped, so those
// checks follow Frame or StepSeconds, and handles watch objects that may be gone by then.
class WorldObjectsTest : public ItemsTest {
 protected:
  // A failed instantiation is recorded with EXPECT, because ASSERT cannot be used in a function
  // that returns a value. The result is also null when the object has no T, and nothing is
  // recorded for that here, so a test that wants a clear stop asserts on the pointer.
  template <class T>
  T* Place(const std::string& path, dw::Vec3 at = {0, 0, 0}) {
    dw::SceneObject* o = dw::Instantiate(PrefabS::Load(path), scene, {nullptr, false, &at, nullptr});
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<T>() : nullptr;
  }
  void HoldTool(const std::string& kind) { player->_valueTool.Get()->_name = kind; }
  // Objects already marked for destruction can still be in the scene's list, so they are left out
  // of the count.
  size_t Live(const std::string& name) const {
    size_t n = 0;
    for (const auto& o : scene.Objects()) n += o->Name() == name && !o->Destroying();
    return n;
  }
};

TEST_F(WorldObjectsTest, FoodAndDrinksApplyTheirEffectCappedThenSpendOneUnit) {
  struct Case {
    const char* kind;
    int food, water;          // before
    int foodAfter, waterAfter;
    float boost, boostTime;
  };
  // Food and water are capped at 100: the burger and the small drink both start from 95 and stop
  // there. Below the cap the cola adds 13 water (40 to 53) and the chocolate bar 8 food (30 to
  // 38).
  const Case cases[] = {
      {"burger01", 95, 50, 100, 50, 0, 0},
      {"cupCola01", 50, 40, 50, 53, 2, 14},
      {"drinkSmall", 50, 95, 50, 100, 1, 20},
      {"chocolateBar01", 30, 50, 38, 50, 2, 14},
  };
  int foodEvents = 0, waterEvents = 0;
  EventManager::StartListening("changeFood", nullptr, "", [&](const EventData&) { ++foodEvents; });
  EventManager::StartListening("changeWater", nullptr, "", [&](const EventData&) { ++waterEvents; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    StaticS::_Food = c.food;
    StaticS::_Water = c.water;
    PlayerUpgrades* up = player->_PlayerUpgrades.Get();
    // The rows share one upgrades object, so a boost left by the cola could otherwise pass for the
    // effect of a later row.
    up->_SpeedBoost = 0;
    up->_SpeedBoostTime = 0;
    foodEvents = waterEvents = 0;
    // Two units are held, so the action must report 1 left after spending one.
    Hold({{c.kind, 2}});
    Objects* item = Spawn(c.kind, {40, 0, 40});
    EXPECT_EQ(item->_ActionInBackpack(), 1);
    EXPECT_EQ(StaticS::_Food, c.foodAfter);
    EXPECT_EQ(StaticS::_Water, c.waterAfter);
    // The || binds tighter than ?:, so the whole comparison picks 1 or 0: one event for the burger
    // (95 to 100), none for the cola, whose food stays at 50.
    EXPECT_EQ(foodEvents, c.foodAfter != c.food || c.food == 95 ? 1 : 0);
    EXPECT_EQ(waterEvents, c.waterAfter != c.water ? 1 : 0);
    EXPECT_FLOAT_EQ(up->_SpeedBoost, c.boost);
    EXPECT_FLOAT_EQ(up->_SpeedBoostTime, c.boostTime);
    Frame();
  }
}

// A count of 0 does not block the effect: the apple still adds 2 food (10 to 12), the count stays
// at 0 instead of going negative, and one message tells the player.
TEST_F(WorldObjectsTest, DepletedFoodStillFeedsAndSaysSo) {
  StaticS::_Food = 10;
  Hold({{"apple", 0}});
  Objects* apple = Spawn("apple", {40, 0, 40});
  EXPECT_EQ(apple->_ActionInBackpack(), 0);
  EXPECT_EQ(StaticS::_Food, 12);
  EXPECT_EQ(MessagesShowing(TranslateTex::Text(21)), 1u);
}

TEST_F(WorldObjectsTest, ToolsGoIntoTheHandAndAreNotUsedUp) {
  Hold({{"hammer", 1}, {"key_blue", 1}});
  EXPECT_EQ(Spawn("hammer", {40, 0, 40})->_ActionInBackpack(), 1);
  EXPECT_EQ(player->_valueTool.Get()->_name, "hammer");
  EXPECT_EQ(Spawn("key_blue", {40, 0, 40})->_ActionInBackpack(), 1);
  EXPECT_EQ(player->_valueTool.Get()->_name, "key_blue");
  // Two tools were taken in turn, but after a frame the hand holds a single child, so the second
  // replaces the first instead of joining it.
  Frame();
  ASSERT_EQ(hand->GetTransform().ChildCount(), 1);
  EXPECT_EQ(hand->GetTransform().GetChild(0)->Object().GetComponent<Objects>(), nullptr) << "the held copy is no pickup";
}

TEST_F(WorldObjectsTest, PetBoxDismissesThePetBeforeEachSummonAndKeepsItsCount) {
  std::vector<std::string> calls;
  // The hook is static and captures a local vector by reference, so it must be cleared before the
  // test returns; a later call would write to a dead object.
  PetBox::dismissPet = [&calls] { calls.push_back("dismiss"); };
  Hold({{"cat1Store", 1}});
  Objects* box = Spawn("cat1Store", {40, 0, 40});
  EXPECT_EQ(box->_ActionInBackpack(), 1);
  EXPECT_EQ(box->_ActionInBackpack(), 1);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(FindEntry("cat1Store")->_Count, 1);
  EXPECT_EQ(box->_GetInfoAboutItem(), TranslateTex::Text(64));
  PetBox::dismissPet = nullptr;
}

TEST_F(WorldObjectsTest, BricksLoseTheirStagesAtSeventyAndThirtyAndBreakAtZero) {
  auto* bricks = Place<bricks_block>("Objects/World/bricks_block");
  ASSERT_NE(bricks, nullptr);
  ASSERT_EQ(bricks->bricks.size(), 2u);
  dw::SceneObject* first = bricks->bricks[0].Get();
  dw::SceneObject* second = bricks->bricks[1].Get();
  struct Step {
    int lives;
    bool firstShown, secondShown;
  };
  // Four blows of 25 walk the lives from 100 to 0. At 75 both stages show, 50 is under 70 and
  // hides the first, 25 is under 30 and hides the second.
  const Step steps[] = {{75, true, true}, {50, false, true}, {25, false, false}};
  EXPECT_EQ(bricks->_Lifes, 100);
  for (const Step& s : steps) {
    bricks->TakeBlow(25);
    EXPECT_EQ(bricks->_Lifes, s.lives);
    EXPECT_EQ(bricks->_damage, 25);
    EXPECT_EQ(first->ActiveSelf(), s.firstShown) << s.lives;
    EXPECT_EQ(second->ActiveSelf(), s.secondShown) << s.lives;
  }
  EXPECT_EQ(Live("text3Ddamage"), 3u) << "each blow shows its damage";
  // The handle is taken while the block still exists. After the breaking blow and a frame the raw
  // pointer may no longer be used, but the handle can still be tested.
  dw::Handle<dw::SceneObject> block(&bricks->Object());
  bricks->TakeBlow(25);
  Frame();
  EXPECT_FALSE(block) << "broken at 0 after four blows";
}

TEST_F(WorldObjectsTest, ABoxBreaksAtOneBlowOfSixtyWithNoHitSound) {
  ASSERT_TRUE(PrefabS::Load("Sounds/Standart/punch")) << "pooled: a blow's sound is placed at once";
  auto* crate = Place<box>("Objects/World/box");
  dw::Handle<dw::SceneObject> object(&crate->Object());
  crate->TakeBlow(60);
  // The wait is the same as for the weaker blow below, where the sound is present after it, so
  // finding no sound here means that none was started.
  dwtest::StepSeconds(scene, 0.2f);
  EXPECT_FALSE(object);
  EXPECT_EQ(Live("punch"), 0u);
  // A new box is needed because the first is gone. It ends with 30 lives after a blow of 20, so a
  // box starts with 50 and the blow of 60 above was more than enough.
  auto* other = Place<box>("Objects/World/box", {5, 0, 0});
  other->TakeBlow(20);
  dwtest::StepSeconds(scene, 0.2f);
  EXPECT_EQ(other->_Lifes, 30);
  EXPECT_EQ(Live("punch"), 1u) << "a blow that does not break it sounds";
}

TEST_F(WorldObjectsTest, BlocksRefuseTheWrongToolAndBreakWithTheRightOne) {
  auto* bricks = Place<bricks_block>("Objects/World/bricks_block");
  auto* woods = Place<woods_block>("Objects/World/woods_block", {3, 0, 0});
  HoldTool("axe");
  bricks->_Action();
  bricks->_Action();
  EXPECT_EQ(bricks->_Lifes, 100);
  EXPECT_EQ(MessagesShowing(TranslateTex::Text(33)), 2u) << "bricks refuse at every tap";
  // One tool serves both halves: the hammer is wrong for the boards and right for the bricks,
  // which are hit again below.
  HoldTool("hammer");
  woods->_Action();
  woods->_Action();
  EXPECT_EQ(MessagesShowing(TranslateTex::Text(32)), 1u) << "the board block says it once";
  // Only bounds are checked, so the test does not depend on the exact strength of a blow: some
  // lives are lost and the damage is at least half of kToolBlow.
  bricks->_Action();
  EXPECT_LT(bricks->_Lifes, 100);
  EXPECT_GE(bricks->_damage, static_cast<int>(0.5f * BreakableBlock::kToolBlow));
}

TEST_F(WorldObjectsTest, TheBoardRampTakesItsBoardsOnlyWhenThereAreEnough) {
  auto* ramp = Place<wood_repeat>("Objects/World/wood_repeat");
  ASSERT_NE(ramp, nullptr);
  // The ramp asks for three units. With two it refuses, names the number in its message and leaves
  // the entry alone; with three it builds and the entry goes from 3 to 2.
  ramp->_Count = 3;
  dw::BoxCollider* surface = ramp->_BoxCollider.Get();
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(surface->isTrigger) << "walkable through until built";
  Hold({{"wood", 2}});
  ramp->_Action();
  EXPECT_FALSE(ramp->Built());
  EXPECT_EQ(MessagesShowing(TranslateTex::Text(44) + " - 3"), 1u);
  EXPECT_EQ(FindEntry("wood")->_Count, 2);
  Hold({{"wood", 3}});
  // Forgets the updates recorded so far, so that the comparison below sees those of the build
  // alone and proves there is exactly one.
  updates.clear();
  ramp->_Action();
  EXPECT_TRUE(ramp->Built());
  EXPECT_EQ(FindEntry("wood")->_Count, 2);
  EXPECT_FALSE(surface->isTrigger);
  // The collider turns solid and the obstacle is switched off in the same action, so the ramp can
  // be stood on and no longer blocks navigation.
  EXPECT_FALSE(ramp->_NavMeshObstacle.Get()->Enabled());
  EXPECT_EQ(updates, std::vector<std::string>{""});
  ramp->_Action();
  EXPECT_EQ(FindEntry("wood")->_Count, 2) << "built once";
}

TEST_F(WorldObjectsTest, ShopSellsForEnoughCoinsAndOneCopyOnlyWhileNoneIsHeld) {
  dw::SceneObject* o = scene.CreateObject("Shop");
  auto* shop = o->AddComponent<TradeObjects>();
  shop->_Price = 50;
  shop->_nameObject = "burger01";
  shop->_Count = 2;
  struct Case {
    int money;
    bool oneCopy;
    int held;  // -1: no entry
    int moneyAfter, heldAfter;
    const char* message;
  };
  // The price is 50 and a sale gives 2 units. Exactly 50 coins suffice and leave 0. With _oneCopy
  // set, an entry at 0 does not count as held, so the sale goes through (80 to 30), while an entry
  // at 1 stops it.
  const Case cases[] = {
      {40, false, -1, 40, -1, "Not enough coins"},
      {50, false, -1, 0, 2, nullptr},
      {80, true, 0, 30, 2, nullptr},
      {80, true, 1, 80, 1, "You already have this item"},
  };
  for (const Case& c : cases) {
    // The inventory outlives a row, and a row with held at -1 relies on there being no entry at
    // all.
    Inventory().clear();
    StaticS::_Money = c.money;
    shop->_oneCopy = c.oneCopy;
    if (c.held >= 0) Hold({{"burger01", c.held}});
    shop->Act();
    EXPECT_EQ(StaticS::_Money, c.moneyAfter) << c.money;
    auto entry = FindEntry("burger01");
    // A missing entry is mapped to -1, which keeps it apart from an entry whose count is 0.
    EXPECT_EQ(entry ? entry->_Count : -1, c.heldAfter) << c.money;
    if (c.message) EXPECT_GE(MessagesShowing(c.message), 1u) << c.money;
    dwtest::StepSeconds(scene, 2.1f);
  }
  Inventory().clear();
  StaticS::_Money = 80;
  shop->_nameObject = "no_such_kind";
  shop->Act();
  EXPECT_EQ(StaticS::_Money, 80) << "a kind without a template is not sold";
  EXPECT_TRUE(Inventory().empty());
}

TEST_F(WorldObjectsTest, ShopTapWaitsAndIsDroppedWhenAButtonTookIt) {
  dw::SceneObject* o = scene.CreateObject("Shop");
  o->GetTransform().SetPosition({0, 0, 2});
  auto* shop = o->AddComponent<TradeObjects>();
  shop->_Price = 5;
  shop->_nameObject = "apple";
  StaticS::_Money = 10;
  player->GetTransform().SetPosition({0, 0, 0});
  shop->_OnTap();
  EXPECT_EQ(StaticS::_Money, 10) << "not at once";
  dwtest::StepSeconds(scene, 0.1f);
  EXPECT_EQ(StaticS::_Money, 5);
  // The shop stands at z = 2, so the first tap came from 2 m and this one comes from 3.1 m. The 5
  // coins left would still pay the price, so it is the distance that stops the sale.
  player->GetTransform().SetPosition({0, 0, -1.1f});
  shop->_OnTap();
  dwtest::StepSeconds(scene, 0.1f);
  EXPECT_EQ(StaticS::_Money, 5) << "3.1 m away";
}

TEST_F(WorldObjectsTest, LockOpensOnlyForItsKey) {
  dw::SceneObject* gate = dw::Instantiate(PrefabS::Load("Objects/World/LockedGate"), scene);
  auto* lock = gate->AddComponent<LockByKey>();
  lock->_name = "key_yellow";
  EXPECT_EQ(lock->_Name, "LockByKey");
  dw::Handle<dw::SceneObject> alive(gate);
  for (const char* held : {"", "key_blue", "hammer"}) {
    HoldTool(held);
    lock->_Action();
  }
  EXPECT_EQ(MessagesShowing(TranslateTex::Text(31)), 1u) << "said once while on screen";
  // Removal shows only after a frame, so without this step the check that the gate survived the
  // wrong tools would prove nothing.
  Frame();
  EXPECT_TRUE(alive);
  HoldTool("key_yellow");
  lock->_Action();
  Frame();
  EXPECT_FALSE(alive);
  EXPECT_EQ(player->_valueTool.Get()->_name, "key_yellow") << "the key stays in the hand";
}

TEST_F(WorldObjectsTest, ACharacterOpensADoorThatShutsBehindItEvenIfThePlayerOpenedIt) {
  dw::SceneObject* leaf = dw::Instantiate(PrefabS::Load("Objects/World/Door"), scene);
  // The leaf is turned before the component is added, since the door takes the heading it finds as
  // its closed one.
  leaf->GetTransform().SetLocalEulerAngles({0, 30, 0});
  // The cast relies on the name "door" creating that very class. A null result stays null through
  // the cast and is caught by the assertion.
  auto* d = static_cast<door*>(dw::AddComponentByName(*leaf, "door", {{"Angle", -90}}));
  ASSERT_NE(d, nullptr);
  EXPECT_NEAR(d->ClosedHeading(), 30, 1e-3);
  d->_Action();
  EXPECT_FALSE(d->IsOpen()) << "a tap waits a moment";
  dwtest::StepSeconds(scene, 0.1f);
  ASSERT_TRUE(d->IsOpen());
  // Closed at 30 and swung by -90 gives -60, which reads back as 300.
  EXPECT_NEAR(leaf->GetTransform().LocalEulerAngles().y, 300, 1e-3);

  dw::SceneObject* walker = scene.CreateObject("Murderer");
  walker->SetTag("BotEnemy");
  auto* body = walker->AddComponent<dw::CapsuleCollider>();
  // The trigger is called directly, so no physics contact is needed and the tag of the collider's
  // object decides. The door is already open from the tap; the walker's entry leaves it open and
  // makes it shut within the next 0.35 s.
  d->OnTriggerEnter(*body);
  EXPECT_TRUE(d->IsOpen());
  dwtest::StepSeconds(scene, 0.35f);
  EXPECT_FALSE(d->IsOpen());
  EXPECT_NEAR(leaf->GetTransform().LocalEulerAngles().y, 30, 1e-3);

  // The same collider is used again with another tag, so the tag is the only difference from the
  // entry above.
  walker->SetTag("Player");
  d->OnTriggerEnter(*body);
  EXPECT_FALSE(d->IsOpen()) << "the player does not open doors by walking in";
  EXPECT_EQ(Live("Door"), 2u) << "the leaf and one door sound at a time";
}

TEST_F(WorldObjectsTest, FruitPlantsBearNothingHalfTheTimeElseEachFruitByChance) {
  int barren = 0, fruitShown = 0;
  constexpr int kTrials = 400;
  for (int i = 0; i < kTrials; ++i) {
    std::vector<dw::Handle<dw::SceneObject>> fruit;
    for (int k = 0; k < 3; ++k) {
      dw::SceneObject* f = scene.CreateObject("Fruit");
      // Each fruit starts hidden, so one that is active afterwards was switched on by GrowFruit.
      f->SetActive(false);
      fruit.emplace_back(f);
    }
    GrowFruit(fruit);
    int shown = 0;
    // A fruit may be gone, marked for destruction or just inactive; none of these counts as shown.
    for (auto& h : fruit) shown += h && !h->Destroying() && h->ActiveSelf();
    barren += shown == 0;
    fruitShown += shown;
    Frame();
  }
  // Barren: 1/2 + 1/2 * 1/8; each fruit shows with 1/4.
  EXPECT_NEAR(barren / double(kTrials), 0.5625, 0.08);
  // Three fruits in 400 trials make 1200 chances, so about 300 should show. The trials are random,
  // and the tolerance leaves room for the spread.
  EXPECT_NEAR(fruitShown / double(3 * kTrials), 0.25, 0.05);
}

TEST_F(WorldObjectsTest, ADroppedKeySettlesOnTheFloorInsteadOfVanishing) {
  dw::SceneObject* floor = scene.CreateObject("Floor");
  floor->GetTransform().SetPosition({30, -0.5f, 30});
  // A box 1 high centred at y = -0.5 has its top at y = 0, the height at which the key must come
  // to rest.
  floor->AddComponent<dw::BoxCollider>()->size = {10, 1, 10};
  dw::SceneObject* key = dw::Instantiate(PrefabS::Load("Objects/key_green"), scene);
  key->GetTransform().SetPosition({30, 1.0f, 30});
  dw::AddComponentByName(*key, "RigidbodyObjectSpawn", {{"_timeLife", 5.0}});
  dw::Handle<dw::SceneObject> alive(key);
  // Six seconds outlast the lifetime of 5, so a key that is still there was spared and not merely
  // early.
  dwtest::StepSeconds(scene, 6.0f);
  ASSERT_TRUE(alive) << "a key lying still is kept";
  EXPECT_NEAR(key->GetTransform().Position().y, 0, 0.2);
  // With the component gone no lifetime is left to run out, and the kinematic body no longer falls
  // or gets pushed.
  EXPECT_EQ(key->GetComponent<RigidbodyObjectSpawn>(), nullptr);
  EXPECT_TRUE(key->GetComponent<dw::Rigidbody>()->isKinematic);

  dw::SceneObject* lost = dw::Instantiate(PrefabS::Load("Objects/key_green"), scene);
  lost->GetTransform().SetPosition({-30, 1.0f, -30});  // nothing below
  dw::AddComponentByName(*lost, "RigidbodyObjectSpawn", {{"_timeLife", 2.0}});
  dw::Handle<dw::SceneObject> falling(lost);
  dwtest::StepSeconds(scene, 2.5f);
  EXPECT_FALSE(falling) << "one that falls out of the level goes";
}

}  // namespace
}  // namespace itemstest

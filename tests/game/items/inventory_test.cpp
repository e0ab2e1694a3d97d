// The inventory list: merging pick-ups, stable entries, using units, clearing by name.
#include "engine/physics/colliders.h"
#include "game/core/localisation/Translate.h"
#include "game/items/BackPack.h"
#include "game/items/Weapons.h"
#include "items_fixture.h"

namespace itemstest {
namespace {

using Entries = std::vector<std::pair<std::string, int>>;

TEST_F(ItemsTest, PickupsOfOneKindMergeIntoOneEntryWhereTheKindFirstEntered) {
  Spawn("cube", {}, 5)->_AddToBackPack();
  Spawn("radio")->_AddToBackPack();
  Objects* second = Spawn("cube", {}, 3);
  second->_AddToBackPack();
  // 5 and 3 add up to 8 in the first cube entry, which stays ahead of radio although the second
  // cube came last.
  EXPECT_EQ(Listing(), (Entries{{"cube", 8}, {"radio", 1}}));
  // Each pickup announces its kind, also when it only raises the count of an existing entry.
  EXPECT_EQ(updates, (std::vector<std::string>{"cube", "radio", "cube"}));
  EXPECT_FALSE(second->Object().ActiveSelf()) << "picked up: out of the world at once";
  Frame();
  EXPECT_EQ(CountObjectsNamed("cube"), 0u);
}

TEST_F(ItemsTest, UsedUpKindKeepsItsEntryAndPlaceAndTheSameRecord) {
  Hold({{"cube", 1}, {"radio", 2}});
  // Keeps a share of the record, so the comparison at the end can tell an updated entry from one
  // that was removed and made anew.
  const std::shared_ptr<BackPacks> held = FindEntry("cube");
  Objects* cube = Spawn("cube");
  // The return value is what remains after the use: 1 - 1 = 0. The entry stays in the list at 0,
  // so the later pickup of 4 finds it in its old place.
  EXPECT_EQ(cube->_ActionInBackpack(), 0);
  Spawn("radio")->_AddToBackPack();
  Spawn("cube", {}, 4)->_AddToBackPack();
  EXPECT_EQ(Listing(), (Entries{{"cube", 4}, {"radio", 3}}));
  EXPECT_EQ(FindEntry("cube"), held) << "a holder of the entry sees the new count";
}

TEST_F(ItemsTest, UsingADepletedKindShowsOneMessageUntilItIsGone) {
  Hold({{"cube", 0}});
  Objects* cube = Spawn("cube");
  const std::string depleted = TranslateTex::Text(21);
  // Nothing is left to use, so each call returns 0 and asks for the same message, and the second
  // request is dropped because the first is still showing.
  EXPECT_EQ(cube->_ActionInBackpack(), 0);
  EXPECT_EQ(cube->_ActionInBackpack(), 0);
  EXPECT_EQ(MessagesShowing(depleted), 1u);
  EXPECT_EQ(MessagesShowing(), 1u);
  EXPECT_EQ(FindEntry("cube")->_Count, 0) << "never below zero";
  // Two seconds on screen, then it floats away for a last second.
  dwtest::StepSeconds(scene, 2.1f);
  cube->_ActionInBackpack();
  EXPECT_EQ(MessagesShowing(depleted), 1u) << "still leaving: no second one";
  // Adds the leaving time to the 2.1 s already spent, which takes the message past the end of its
  // life.
  dwtest::StepSeconds(scene, Message::kLeaveSeconds);
  EXPECT_EQ(MessagesShowing(depleted), 0u);
  cube->_ActionInBackpack();
  EXPECT_EQ(MessagesShowing(depleted), 1u) << "shown again once the first is gone";
}

TEST_F(ItemsTest, CountAndUseOfAKindNeverHeldAreZeroAndSilent) {
  // Unlike a used-up kind, one without an entry gives no message. Both return 0, so the return
  // value alone does not tell them apart.
  Objects* radio = Spawn("radio");
  EXPECT_EQ(radio->_GetCountInBackPack(), 0);
  EXPECT_EQ(radio->_ActionInBackpack(), 0);
  EXPECT_EQ(MessagesShowing(), 0u);
  EXPECT_TRUE(Inventory().empty()) << "using does not create an entry";
  Hold({{"radio", 3}});
  EXPECT_EQ(radio->_GetCountInBackPack(), 3);
  EXPECT_EQ(radio->_ActionInBackpack(), 2);
}

// With `all` set the count is not used: 9 wood from a stock of 5 ends at 0, not at -4. Without it
// the count is subtracted, so 5 - 2 leaves 3.
TEST_F(ItemsTest, DeleteItemClearsOrSubtractsByNameAndIgnoresUnknownNames) {
  struct Case {
    std::string name;
    int count;
    bool all;
    Entries expected;
  };
  const Case cases[] = {
      {"key_blue", 1, true, {{"key_blue", 0}, {"wood", 5}}},
      {"wood", 2, false, {{"key_blue", 3}, {"wood", 3}}},
      {"wood", 9, true, {{"key_blue", 3}, {"wood", 0}}},
      {"axe", 1, true, {{"key_blue", 3}, {"wood", 5}}},
  };
  for (const Case& c : cases) {
    // Each case starts from the same two entries. Without the clear, Hold would add to the amounts
    // left by the case before.
    Inventory().clear();
    Hold({{"key_blue", 3}, {"wood", 5}});
    BackPack::_DeleteItem(c.name, c.count, c.all);
    EXPECT_EQ(Listing(), c.expected) << c.name << " " << c.count << " " << c.all;
  }
  EXPECT_TRUE(updates.empty()) << "callers raise the refresh themselves";
}

// The text is built from the Weapons component on the same object, so a plain cube with that
// component added serves as a gun.
TEST_F(ItemsTest, WeaponStatTextHasFourLinesFromTheItemsOwnStats) {
  struct Case {
    std::string type;
    int typeLabel;  // -1: no label
  };
  // An ammo type without a label still gets its fourth line, which then ends after the colon and
  // space.
  for (const Case& c : {Case{"assaults", 52}, Case{"pistols", 51}, Case{"rockets", -1}}) {
    Objects* gun = Spawn("cube");
    auto* stats = gun->Object().AddComponent<Weapons>();
    stats->_Damage = 25;
    stats->_magazinCount = 30;
    // Must appear as "0.1", without trailing zeros or the digits of float rounding.
    stats->_speedShoot = 0.1f;
    stats->_typeAmmo = c.type;
    const std::string expected = TranslateTex::Text(45) + ": 25\n" + TranslateTex::Text(46) + ": 30\n" +
                                 TranslateTex::Text(47) + ": 0.1\n" + TranslateTex::Text(48) + ": " +
                                 (c.typeLabel < 0 ? std::string() : TranslateTex::Text(c.typeLabel));
    EXPECT_EQ(gun->_GetInfoAboutWeapon(), expected) << c.type;
  }
}

}  // namespace
}  // namespace itemstest

namespace itemstest {
namespace {

// The inventory re-creates items from their kind name, so every item template must carry its own
// name, an icon, and a collider to tap.
TEST_F(ItemsTest, EveryItemTemplateNamesItsOwnKindAndHasAnIconAndACollider) {
  // Counts the templates seen, because a folder with no matching files would otherwise pass
  // without a single check.
  size_t checked = 0;
  for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(DW_CONTENT_DIR) / "Objects")) {
    if (file.path().extension() != ".json") continue;
    // The file name without its extension is the kind, so "cube.json" must hold an item named
    // "cube".
    const std::string kind = file.path().stem().string();
    Objects* item = Spawn(kind);
    ASSERT_NE(item, nullptr) << kind;
    EXPECT_EQ(item->_Name, kind);
    EXPECT_EQ(item->TypeName(), kind) << "the kind's class has the kind's name";
    EXPECT_NE(item->_Ico, nullptr) << kind;
    EXPECT_NE(item->Object().GetComponent<dw::BoxCollider>(), nullptr) << kind;
    ++checked;
  }
  EXPECT_GE(checked, 16u);
}

}  // namespace
}  // namespace itemstest

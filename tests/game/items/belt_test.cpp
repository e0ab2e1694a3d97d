// The belt's refresh order, its count texts, and the two ways it opens the window.
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/items/BackPack.h"
#include "game/items/ItemViews.h"
#include "game/items/Poyas.h"
#include "items_fixture.h"

namespace itemstest {
namespace {

using Names = std::vector<std::string>;

class BeltTest : public ItemsTest {
 protected:
  // Runs one frame so the belt has started and filled itself from the inventory. Kinds that should
  // be there from the beginning must be added before this call.
  Poyas* MakeBelt() {
    dw::SceneObject* o = dw::Instantiate(PrefabS::Load("Poyas/Poyas"), scene);
    EXPECT_NE(o, nullptr);
    Frame();
    return o ? o->GetComponent<Poyas>() : nullptr;
  }
  static Names Shown(const Poyas& belt) {
    Names out;
    for (const auto& e : belt.Shown()) out.push_back(e._NameItem);
    return out;
  }
  // Reads the label of the element on screen, not the inventory count, so a belt that missed a
  // refresh would show an old number.
  static std::string CountText(const Poyas& belt, const std::string& name) {
    for (const auto& e : belt.Shown())
      if (e._NameItem == name) return e._ElementItemPoyas->_Text->text;
    return "<not shown>";
  }
  // Changes the inventory first and then raises the event, because the belt reads the counts while
  // handling it. A count of 0 adds nothing and only announces the kind.
  void PickUp(const std::string& name, int count = 1) {
    AddToInventory(name, count);
    EventManager::TriggerEvent("updateBackPack", std::string(name));
  }
  // One kind more than the belt can show, in the order in which the tests add them.
  const Names nine{"cube", "radio", "tv", "pan", "bread", "wood", "wheel", "toybear", "guitar"};
};

TEST_F(BeltTest, NewKindPushesOutTheLeftmostEvenWhenThereIsRoomThenRefills) {
  Hold({{"cube", 1}, {"radio", 1}, {"tv", 1}});
  Poyas* belt = MakeBelt();
  ASSERT_EQ(Shown(*belt), (Names{"cube", "radio", "tv"}));
  // Worked through: cube leaves the front, pan joins the end, and the free place is then filled
  // with the first held kind not on show, which is cube again.
  PickUp("pan");
  EXPECT_EQ(Shown(*belt), (Names{"radio", "tv", "pan", "cube"}));
}

TEST_F(BeltTest, NinthKindTakesTheEndAndTheBeltStaysAtEight) {
  // Adds the first eight kinds only, so guitar, the ninth, meets a full belt. Cube goes, and no
  // free place is left to bring it back.
  for (size_t i = 0; i < 8; ++i) AddToInventory(nine[i], 1);
  Poyas* belt = MakeBelt();
  ASSERT_EQ(Shown(*belt).size(), 8u);
  PickUp("guitar");
  EXPECT_EQ(Shown(*belt), (Names{"radio", "tv", "pan", "bread", "wood", "wheel", "toybear", "guitar"}));
  // The removed element is still a child of the content until the frame ends, so the children are
  // counted after it.
  Frame();
  EXPECT_EQ(belt->_Content->GetTransform().ChildCount(), 8) << "the removed element object is gone";
}

TEST_F(BeltTest, MoreOfAShownKindOnlyUpdatesItsCount) {
  Hold({{"cube", 1}, {"radio", 2}});
  Poyas* belt = MakeBelt();
  PickUp("radio", 3);
  EXPECT_EQ(Shown(*belt), (Names{"cube", "radio"}));
  EXPECT_EQ(CountText(*belt, "radio"), "5");
  EXPECT_EQ(CountText(*belt, "cube"), "1");
}

TEST_F(BeltTest, KindUsedUpLeavesAndTheNextUnshownKindFillsTheEnd) {
  for (const std::string& n : nine) AddToInventory(n, 2);
  Poyas* belt = MakeBelt();
  ASSERT_EQ(Shown(*belt).back(), "toybear");
  FindEntry("tv")->_Count = 0;  // the last rounds of a kind fired
  // An empty name means no kind was added. The belt drops tv, whose count is 0, closes the gap and
  // takes guitar, the only held kind not shown, at the end.
  EventManager::TriggerEvent("updateBackPack", std::string());
  EXPECT_EQ(Shown(*belt), (Names{"cube", "radio", "pan", "bread", "wood", "wheel", "toybear", "guitar"}));
  FindEntry("tv")->_Count = 1;
  // tv is held again but not shown, so it counts as new on a full belt: cube leaves the front and
  // tv takes the end.
  PickUp("tv", 0);
  EXPECT_EQ(Shown(*belt).back(), "tv");
  EXPECT_EQ(Shown(*belt).front(), "radio");
}

TEST_F(BeltTest, EmptyKindsNeverShowAndTheElementsGetTheirIcons) {
  Hold({{"cube", 0}, {"radio", 1}});
  Poyas* belt = MakeBelt();
  // Announcing a kind is not enough to show it; its count must be above zero.
  PickUp("cube", 0);
  ASSERT_EQ(Shown(*belt), (Names{"radio"}));
  EXPECT_NE(belt->Shown()[0]._ElementItemPoyas->_Image->sprite, nullptr);
  EXPECT_EQ(CountObjectsNamed("radio"), 0u) << "the icon's item copy is removed";
}

TEST_F(BeltTest, KeyBReleasedAndTheBeltButtonEachOpenOneWindow) {
  Poyas* belt = MakeBelt();
  dw::Input::FeedKey("b", true);
  Frame();
  EXPECT_EQ(BackPack::instance.Get(), nullptr) << "opens on release";
  // Starts a new input frame, so the release is seen as a change from the key held in the frame
  // before.
  dw::Input::BeginFrame();
  dw::Input::FeedKey("b", false);
  Frame();
  ASSERT_NE(BackPack::instance.Get(), nullptr);
  EXPECT_TRUE(StaticS::_GamePause);
  dw::Button* open = belt->Object().GetTransform().Find("Open")->Object().GetComponent<dw::Button>();
  open->Click();
  belt->_ShowBackPack();
  EXPECT_EQ(CountObjectsNamed("BackPack"), 1u) << "a second request while open is ignored";
  BackPack::instance->_Close();
  // The closed window counts as open until this frame removes it, and a click before that would be
  // ignored.
  Frame();
  EXPECT_FALSE(StaticS::_GamePause);
  open->Click();
  EXPECT_NE(BackPack::instance.Get(), nullptr) << "the on-screen button opens it again";
}

}  // namespace
}  // namespace itemstest

// The backpack window: rows, selection, use, closing and saving; and pictures of it and the belt.
#include "engine/ui/graphic.h"
#include "engine/ui/software_blit.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/items/BackPack.h"
#include "game/items/ItemViews.h"
#include "game/items/Poyas.h"
#include "items_fixture.h"

namespace itemstest {
namespace {

class BackPackTest : public ItemsTest {
 protected:
  // Returns null if the template cannot be created. Items must be held before this call, as the
  // tests read the rows straight after it.
  BackPack* Open() {
    dw::SceneObject* o = dw::Instantiate(PrefabS::Load("Poyas/BackPack"), scene);
    return o ? o->GetComponent<BackPack>() : nullptr;
  }
  // Collects the rows in child order, which is the order on screen, and passes over children of
  // the content that are not rows. The pointers belong to the window and are good only while it
  // exists.
  static std::vector<ItemBackPack*> Rows(const BackPack& w) {
    std::vector<ItemBackPack*> rows;
    for (dw::Transform* t : w._Content->GetTransform().Children())
      if (auto* r = t->Object().GetComponent<ItemBackPack>()) rows.push_back(r);
    return rows;
  }
  // Reads the raw stored string, so tests can check the exact "name:count;" format. The fallback
  // tells a key that was never written from an empty inventory.
  static std::string SavedInventory() {
    return SPlayerPrefs::Store().GetString("_BackPack").value_or("<not saved>");
  }
};

TEST_F(BackPackTest, ListsHeldKindsInOrderAndPausesUntilDestroyed) {
  // Three entries give two rows: cube has an entry with a count of 0, so it is left out and bread
  // follows radio directly.
  Hold({{"radio", 2}, {"cube", 0}, {"bread", 4}});
  BackPack* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(BackPack::instance.Get(), w);
  EXPECT_TRUE(StaticS::_GamePause);
  const auto rows = Rows(*w);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->_Object->_Name, "radio");
  EXPECT_EQ(rows[0]->_Count->text, "2");
  EXPECT_EQ(rows[1]->_Object->_Name, "bread");
  EXPECT_FALSE(w->_ImageSelect->Object().ActiveSelf());
  EXPECT_FALSE(w->_ButtonSelect->ActiveSelf());
  EXPECT_EQ(w->_InfoItem->text, "");
  EXPECT_FALSE(rows[0]->_Object->Object().ActiveInHierarchy()) << "the row's item is out of the world";
  w->_Close();
  EXPECT_TRUE(StaticS::_GamePause) << "until the window is really gone";
  // Closing only asks for the window's removal. The frame carries it out, and the pause and the
  // instance handle are released with it.
  Frame();
  EXPECT_FALSE(StaticS::_GamePause);
  EXPECT_EQ(BackPack::instance.Get(), nullptr);
}

TEST_F(BackPackTest, SelectingARowShowsItsIconAndTheUseButtonOnlyForUsableKinds) {
  Hold({{"radio", 1}, {"bread", 1}});
  BackPack* w = Open();
  const auto rows = Rows(*w);
  rows[0]->_Click();
  EXPECT_TRUE(w->_ImageSelect->Object().ActiveSelf());
  EXPECT_EQ(w->_ImageSelect->sprite, rows[0]->_Ico->sprite);
  EXPECT_FALSE(w->_ButtonSelect->ActiveSelf()) << "radio is not usable";
  EXPECT_EQ(w->_SelectObject.Get(), rows[0]->_Object.Get());
  rows[1]->_Click();
  EXPECT_TRUE(w->_ButtonSelect->ActiveSelf()) << "bread is usable";
  EXPECT_EQ(w->_SelectItemBackPack.Get(), rows[1]);
}

TEST_F(BackPackTest, UseSpendsOneUnitThenClosesSavesAndRefreshesTheBelt) {
  Hold({{"bread", 2}, {"radio", 1}});
  BackPack* w = Open();
  // A row has to be selected first, since _SelectUse takes no argument and works on the current
  // selection.
  Rows(*w)[0]->_Click();
  w->_SelectUse();
  EXPECT_EQ(FindEntry("bread")->_Count, 1);
  // The row is still readable here because the closing window stays until the next frame.
  EXPECT_EQ(Rows(*w)[0]->_Count->text, "1");
  EXPECT_EQ(SavedInventory(), "bread:1;radio:1;");
  // One refresh with an empty name: no new kind came in, so the belt only has to bring its counts
  // up to date.
  EXPECT_EQ(updates, (std::vector<std::string>{""}));
  Frame();
  EXPECT_EQ(BackPack::instance.Get(), nullptr);
}

TEST_F(BackPackTest, ClosingAnEmptyWindowStillSavesIncludingUsedUpKinds) {
  Hold({{"cube", 0}});
  BackPack* w = Open();
  EXPECT_TRUE(Rows(*w).empty());
  // Counting the writes before closing shows that the close itself saves, even when no row was
  // there to change.
  const int writes = SPlayerPrefs::Store().WriteCount();
  w->_Close();
  EXPECT_GT(SPlayerPrefs::Store().WriteCount(), writes);
  EXPECT_EQ(SavedInventory(), "cube:0;");
}

TEST_F(BackPackTest, PointerIsFreeWhileOpenAndLockedAgainOnDesktopOnly) {
  for (const std::string device : {"desktop", "mobile"}) {
    StaticS::_Device = device;
    // Starts each round with the pointer locked and hidden, so a free pointer can only come from
    // the open window.
    dw::Input::SetCursorLocked(true);
    dw::Input::SetCursorVisible(false);
    BackPack* w = Open();
    Frame();
    EXPECT_FALSE(dw::Input::CursorLocked()) << device;
    EXPECT_TRUE(dw::Input::CursorVisible()) << device;
    w->_Close();
    // Checked before the next frame, so the lock must return within _Close itself. On mobile the
    // pointer stays free even though it was locked before the window opened.
    EXPECT_EQ(dw::Input::CursorLocked(), device != "mobile") << device;
    // Lets the closed window go before the next device opens its own.
    Frame();
  }
}

// Pictures of the open window (a row selected) over the belt, for looking at.
TEST_F(BackPackTest, PicturesOfTheOpenWindowAndTheBelt) {
  // Ten kinds are two more than the belt's eight places, so the window has to list kinds that the
  // belt leaves out.
  Hold({{"bread", 3}, {"cube", 1}, {"radio", 2}, {"toybear", 1}, {"football", 5}, {"guitar", 1},
        {"mushroom", 2}, {"tv", 1}, {"wood", 6}, {"lampRoundTable", 1}});
  dw::SceneObject* beltObject = dw::Instantiate(PrefabS::Load("Poyas/Poyas"), scene);
  Frame();
  auto& ui = scene.System<dw::UiSystem>();
  dw::DrawList2D list;
  // Draws the whole interface into an image in memory and returns the number of quads, which lets
  // the two pictures be compared without looking at pixels.
  const auto shoot = [&](const std::string& path) {
    ui.BuildDrawList(1280, 720, list);
    dw::Image2D image;
    image.width = 1280;
    image.height = 720;
    // Four bytes per pixel: 1280 x 720 x 4 gives 3,686,400 bytes, which must be allocated before
    // clearing and drawing.
    image.rgba.resize(1280u * 720u * 4u);
    dw::ClearImage(image, {0.16f, 0.2f, 0.24f, 1});
    dw::BlitDrawList(list, image);
    EXPECT_TRUE(dw::WritePng(image, path));
    return list.quads.size();
  };
  const size_t beltQuads = shoot("/tmp/items-belt.png");
  EXPECT_EQ(beltObject->GetComponent<Poyas>()->Shown().size(), 8u);
  BackPack* w = Open();
  Frame();  // labels fill in when started
  Rows(*w)[0]->_Click();
  Frame();  // the use button's label starts once the button is shown
  const size_t windowQuads = shoot("/tmp/items-backpack.png");
  // Ten rows with a frame and an icon each make 20 quads on top of those of the belt alone.
  EXPECT_GT(windowQuads, beltQuads + 10 * 2) << "every row draws its frame and icon";
}

}  // namespace
}  // namespace itemstest

// The skin shop as the player meets it: opened from the menu or a shop area, pictured tile by
// tile, bought with coins, applied, closed; the choice survives a restart.
#include "../frontend/frontend_fixture.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/save/LoadSaveClass.h"
#include "game/player/FPSController.h"
#include "game/player/MySkin.h"
#include "game/shop/ShopTrigger.h"
#include "game/shop/SkinsShop.h"
#include "game/ui/frontend/CanvasMainScene.h"
#include "game/ui/messages/GiftWindows.h"
#include "game/ui/messages/Message.h"

namespace duskwell::test {
namespace {

// Renders with the null renderer, as a headless game run does: cameras "draw" and their
// after-render hooks run.
class NullRendering : public dw::FrameHooks {
 public:
  void Render(dw::Scene& scene) override { renderer_->RenderFrame(scene, {}, 1280, 720); }

 private:
  std::unique_ptr<dw::Renderer> renderer_ = dw::CreateNullRenderer();
};

class SkinsShopTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    // The shop takes its tile pictures in an after-render hook, which runs only if frames are
    // rendered.
    frameHooks_ = &rendering_;
    Policy::_Policy = 0;
    SPlayerPrefs::SetInt(Policy::kSaveKey, 0);
    // Taken before a shop exists. An open shop adds one hook and must take it away on closing,
    // which the tests check against this count.
    hooksBefore_ = dw::Camera::AfterRenderHookCount();
  }

  // The main menu up, then its Shop button tapped; every tile pictured and the first selected.
  SkinsShop& OpenFromMenu() {
    Start("Main");
    RunSeconds(4.2f);
    Tap("ButtonShop");
    RunSeconds(1.0f);
    SkinsShop* shop = ActiveScene().FindObjectOfType<SkinsShop>();
    // ASSERT_NE would not compile here, as it returns without a value and this function returns a
    // reference.
    EXPECT_NE(shop, nullptr);
    return *shop;
  }

  // A shop area of the given kind entered by the player.
  SkinsShop& OpenFromTrigger(bool full, bool body, bool legs) {
    // Calls OnTriggerEnter directly, so no physics step is needed: first with an untagged visitor,
    // then twice with the player to show that an open window is not doubled. The final second
    // gives the tiles time to be pictured.
    Start("Main");
    RunSeconds(0.1f);
    dw::SceneObject& area = *ActiveScene().CreateObject("ShopArea");
    auto& trigger = *area.AddComponent<ShopTrigger>();
    trigger._SetupFull = full;
    trigger._SetupBody = body;
    trigger._SetupLegs = legs;
    dw::SceneObject& visitor = *ActiveScene().CreateObject("Visitor");
    auto& stranger = *visitor.AddComponent<dw::BoxCollider>();
    trigger.OnTriggerEnter(stranger);
    EXPECT_EQ(trigger._store.Get(), nullptr) << "only the player opens the shop";
    dw::SceneObject& player = *ActiveScene().CreateObject("Player");
    player.SetTag("Player");
    auto& collider = *player.AddComponent<dw::BoxCollider>();
    trigger.OnTriggerEnter(collider);
    SkinsShop* shop = trigger._store.Get();
    EXPECT_NE(shop, nullptr);
    trigger.OnTriggerEnter(collider);
    EXPECT_EQ(ActiveScene().FindObjectsOfType<SkinsShop>().size(), 1u) << "one window while it is open";
    RunSeconds(1.0f);
    return *shop;
  }

  void TapObject(dw::SceneObject& object) {
    auto& ui = ActiveScene().System<dw::UiSystem>();
    // The rectangle read next is the one from the last layout, so the layout is brought up to date
    // first. Down and up at the same point make a tap.
    ui.Layout(kScreenW, kScreenH);
    const dw::Vec2 at = object.GetComponent<dw::RectTransform>()->LastScreenRect().Center();
    ui.ProcessPointerSamples(kScreenW, kScreenH, {{dw::kMousePointer, dw::PointerPhase::Down, at},
                                                  {dw::kMousePointer, dw::PointerPhase::Up, at}});
  }

  static PanelSkinItem& Tile(SkinsShop& shop, int n) {
    // Tiles are matched by path, not position. When none fits, the test is marked failed and goes
    // on with the first tile, so that a reference can still be returned.
    for (const auto& h : shop._SkinItems)
      if (h->_PrefabMaterialPath == "Skins/Players/" + std::to_string(n)) return *h.Get();
    ADD_FAILURE() << "no tile " << n;
    return *shop._SkinItems.front().Get();
  }
  static const SkinClasses* Entry(const std::string& path) {
    // Null means the skin has no entry at all, which differs from an entry whose stateUnlock is
    // false.
    for (const auto& e : *StaticS::_SkinDictionary)
      if (e->_PrefabMaterialPath == path) return e.get();
    return nullptr;
  }
  static dw::Vec3 autoplayAreaCentre(dw::SceneObject& stand) {
    // The trigger sits on a direct child of the stand, so that child's position is used, raised by
    // 0.1.
    for (dw::Transform* child : stand.GetTransform().Children())
      if (child->Object().GetComponent<ShopTrigger>()) return child->Position() + dw::Vec3(0, 0.1f, 0);
    ADD_FAILURE() << "no ShopTrigger under " << stand.Name();
    return stand.GetTransform().Position();
  }
  // An object that is itself active but lies under an inactive parent counts as hidden, as does an
  // empty handle.
  static bool Shown(const dw::Handle<dw::SceneObject>& o) { return o.Get() && o.Get()->ActiveInHierarchy(); }

  size_t hooksBefore_ = 0;
  NullRendering rendering_;
};

TEST_F(SkinsShopTest, MenuShopPicturesEveryTileAndSelectsTheOwnedFirstSkin) {
  SkinsShop& shop = OpenFromMenu();
  ASSERT_EQ(shop._SkinItems.size(), 12u);
  EXPECT_EQ(shop._content.Get()->GetTransform().Children().size(), 15u) << "three empty cells pad the grid";
  // One hook serves the whole shop, however many tiles it pictures.
  EXPECT_EQ(dw::Camera::AfterRenderHookCount(), hooksBefore_ + 1);
  for (size_t i = 0; i < shop._SkinItems.size(); ++i) {
    PanelSkinItem& tile = *shop._SkinItems[i].Get();
    EXPECT_EQ(tile._PrefabMaterialPath, "Skins/Players/" + std::to_string(i)) << "numeric order";
    EXPECT_TRUE(tile._ReadyRender) << i;
    ASSERT_NE(tile._Image->sprite, nullptr) << i;
    EXPECT_EQ(tile._Image->sprite->image->width, SkinsShop::kPictureSize);
    ASSERT_TRUE(tile._SkinData) << i;
  }
  // The first skin is always owned: no lock, no price, Use offered, statistics shown.
  PanelSkinItem& first = Tile(shop, 0);
  EXPECT_TRUE(first.Owned());
  EXPECT_FALSE(Shown(first._ImageLock));
  EXPECT_EQ(shop._SelectHero, "Skins/Players/0");
  EXPECT_TRUE(Shown(shop._ButtonUse));
  EXPECT_FALSE(Shown(shop._ButtonBuy));
  EXPECT_EQ(shop._TextPrice->text, " - ");
  EXPECT_EQ(shop._TextDesk->text, "Health: 1\nSpeed: 4\nStrength: 1\nCooldown: 4\nJump: 1");
  // A locked skin shows its price.
  TapObject(Tile(shop, 3).Object());
  EXPECT_EQ(shop._SelectHero, "Skins/Players/3");
  EXPECT_TRUE(Shown(shop._ButtonBuy));
  EXPECT_EQ(shop._TextPrice->text, "Price:  600");

  // Closed: the window goes, its hook with it, and no capture is asked for any more.
  Tap("Close");
  RunSeconds(0.2f);
  EXPECT_EQ(ActiveScene().FindObjectOfType<SkinsShop>(), nullptr);
  EXPECT_EQ(dw::Camera::AfterRenderHookCount(), hooksBefore_);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(SkinsShopTest, BuyingTakesThePriceAndRecordsOwnership) {
  struct Case {
    const char* name;
    int skin;
    int extraCoins;
    bool entryWithFalse;
  };
  for (const Case& c : {Case{"exact price, no entry", 3, 0, false}, Case{"more coins, entry false", 5, 17, true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    SkinsShop& shop = OpenFromMenu();
    const std::string path = "Skins/Players/" + std::to_string(c.skin);
    // Added while the shop is open, so the purchase meets an existing entry set to false. It has
    // to turn that entry true and not append a second one for the same path.
    if (c.entryWithFalse) StaticS::_SkinDictionary->push_back(std::make_shared<SkinClasses>(SkinClasses{path, false}));
    const size_t entries = StaticS::_SkinDictionary->size();
    PanelSkinItem& tile = Tile(shop, c.skin);
    // Price plus extra leaves exactly the extra: for skin 5 the 17 coins remain, for skin 3 none.
    StaticS::_Money = tile._SkinData->moneyToUnlock + c.extraCoins;
    TapObject(tile.Object());
    Tap("Buy");
    RunSeconds(0.1f);
    EXPECT_EQ(StaticS::_Money, c.extraCoins);
    ASSERT_NE(Entry(path), nullptr);
    EXPECT_TRUE(Entry(path)->stateUnlock);
    EXPECT_EQ(StaticS::_SkinDictionary->size(), entries + (c.entryWithFalse ? 0 : 1));
    EXPECT_FALSE(Shown(tile._ImageLock));
    EXPECT_TRUE(Shown(shop._ButtonUse));
    EXPECT_FALSE(Shown(shop._ButtonBuy));
    EXPECT_EQ(shop._TextPrice->text, " - ");
    EXPECT_EQ(SavedInt("_Money", -1), c.extraCoins) << "saved at once";
    ImageGift* gift = ActiveScene().FindObjectOfType<ImageGift>();
    ASSERT_NE(gift, nullptr) << "the acquisition pop-up";
    EXPECT_EQ(gift->_ImageGift->sprite, tile._Image->sprite);
  }
}

TEST_F(SkinsShopTest, BuyingWithoutCoinsShowsOneMessageAtATime) {
  SkinsShop& shop = OpenFromMenu();
  // One coin short of the price of 600 that skin 3 shows.
  StaticS::_Money = 599;
  TapObject(Tile(shop, 3).Object());
  // Four presses within about 0.4 seconds, while the first message is still up, must not stack
  // further messages.
  for (int i = 0; i < 4; ++i) {
    Tap("Buy");
    RunSeconds(0.1f);
  }
  EXPECT_EQ(ActiveScene().FindObjectsOfType<Message>().size(), 1u);
  EXPECT_EQ(StaticS::_Money, 599);
  EXPECT_FALSE(Tile(shop, 3).Owned());
  RunSeconds(4.5f);  // the message has gone: the next press may tell again
  Tap("Buy");
  RunSeconds(0.1f);
  EXPECT_EQ(ActiveScene().FindObjectsOfType<Message>().size(), 1u);
  Tap("Close");
  RunSeconds(0.1f);
  EXPECT_TRUE(ActiveScene().FindObjectsOfType<Message>().empty()) << "closing takes the message along";
}

// A material without its template gets a tile that names the fault and cannot be sold.
TEST_F(SkinsShopTest, SkinWithoutTemplateIsListedButNotSold) {
  // Only the material is copied, to the fixture's own content folder and before the shop lists it.
  // The tile count rises from 12 to 13, but number 12 has no template to take a price from.
  std::filesystem::copy_file(std::string(DW_CONTENT_DIR) + "/Skins/Players/3.mat", root_ / "content/Skins/Players/12.mat");
  SkinsShop& shop = OpenFromMenu();
  ASSERT_EQ(shop._SkinItems.size(), 13u);
  PanelSkinItem& orphan = Tile(shop, 12);
  EXPECT_FALSE(orphan._SkinData);
  EXPECT_NE(std::find(errors_.begin(), errors_.end(), "No prefab files! Skins/Players/12"), errors_.end());
  // With this many coins, lack of money cannot be what stops the sale. Called directly, the
  // methods below have to refuse by themselves, whatever buttons are shown.
  StaticS::_Money = 100000;
  orphan._Click();
  shop._BuySkin();
  shop._UseSelectSkin();
  EXPECT_EQ(StaticS::_Money, 100000);
  EXPECT_EQ(Entry("Skins/Players/12"), nullptr);
  EXPECT_EQ(MySkin::_PrefabPlayer, "Skins/Players/0");
}

TEST_F(SkinsShopTest, EachShopAreaAppliesOnlyItsPart) {
  struct Case {
    const char* name;
    bool full, body, legs;
    const char *head, *bodySkin, *legsSkin;
  };
  // The last three columns are the expected paths after skin 2 is applied: a part the area does
  // not cover keeps skin 0.
  const Case cases[] = {{"whole body", true, false, false, "Skins/Players/2", "Skins/Players/2", "Skins/Players/2"},
                        {"body", false, true, false, "Skins/Players/0", "Skins/Players/2", "Skins/Players/0"},
                        {"legs", false, false, true, "Skins/Players/0", "Skins/Players/0", "Skins/Players/2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Otherwise skin 2, saved as owned by the previous case, would already be there.
    std::filesystem::remove_all(root_ / "save");
    SkinsShop* shop = &OpenFromTrigger(c.full, c.body, c.legs);
    EXPECT_EQ(Shown(shop->_MeshRendererFull), c.full);
    EXPECT_EQ(Shown(shop->_MeshRendererBody), c.body);
    EXPECT_EQ(Shown(shop->_MeshRendererLegs), c.legs);
    EXPECT_EQ(shop->_TextDesk->text.empty(), !c.full) << "statistics only where they change";
    // The entry is put in memory after the shop opened, saved and then lost with Restart(), so the
    // second shop can know of it only from the file.
    StaticS::_SkinDictionary->push_back(std::make_shared<SkinClasses>(SkinClasses{"Skins/Players/2", true}));
    LoadSaveClass::_SaveData();
    Restart();
    shop = &OpenFromTrigger(c.full, c.body, c.legs);
    EXPECT_TRUE(Tile(*shop, 2).Owned()) << "ownership rebuilt from the saved list";
    Tile(*shop, 2)._Click();
    shop->_UseSelectSkin();
    EXPECT_EQ(MySkin::_PrefabPlayer, c.head) << "the full skin carries the statistics";
    EXPECT_EQ(MySkin::_PrefabPlayerBody, c.bodySkin);
    EXPECT_EQ(MySkin::_PrefabPlayerLegs, c.legsSkin);
    RunSeconds(0.1f);
    EXPECT_EQ(ActiveScene().FindObjectOfType<SkinsShop>(), nullptr) << "Use closes the shop";
    EXPECT_EQ(dw::Camera::AfterRenderHookCount(), hooksBefore_);
  }
}

// The lobby's boutique: stepping onto each rug opens the shop for its part, once.
TEST_F(SkinsShopTest, LobbyBoutiqueAreasOpenTheirShops) {
  Start("Lobby");
  RunSeconds(1.5f);
  ASSERT_NE(StaticS::_FPSController.Get(), nullptr);
  dw::SceneObject* player = &StaticS::_FPSController->Object();
  // One scene serves the three cases; the start position is kept to bring the player back between
  // them.
  const dw::Vec3 start = player->GetTransform().Position();
  struct Case {
    const char* area;
    bool full, body, legs;
  };
  for (const Case& c : {Case{"ShopWholeBody", true, false, false}, Case{"ShopBody", false, true, false},
                        Case{"ShopLegs", false, false, true}}) {
    SCOPED_TRACE(c.area);
    dw::SceneObject* stand = Find(c.area);
    ASSERT_NE(stand, nullptr);
    // Here the trigger is set off by moving the player into the area, not by calling it.
    player->GetTransform().SetPosition(autoplayAreaCentre(*stand));
    RunSeconds(0.5f);
    SkinsShop* shop = ActiveScene().FindObjectOfType<SkinsShop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->_SetupFull, c.full);
    EXPECT_EQ(shop->_SetupBody, c.body);
    EXPECT_EQ(shop->_SetupLegs, c.legs);
    EXPECT_TRUE(shop->AllSkinsRendered());
    // The player leaves the area before the shop closes, so the next case begins outside with no
    // window open.
    player->GetTransform().SetPosition(start);
    RunSeconds(0.2f);
    shop->_Close();
    RunSeconds(0.2f);
    EXPECT_EQ(ActiveScene().FindObjectOfType<SkinsShop>(), nullptr);
  }
}

// The whole way with taps: menu, shop, buy, apply; the next process starts with that skin's lives.
TEST_F(SkinsShopTest, BoughtSkinIsWornAfterARestart) {
  SkinsShop& shop = OpenFromMenu();
  // 5000 is the whole price of skin 11, as the 0 coins at the end show.
  StaticS::_Money = 5000;
  TapObject(Tile(shop, 11).Object());
  Tap("Buy");
  RunSeconds(0.1f);
  // The acquisition pop-up covers the shop until it is closed.
  ImageGift* gift = ActiveScene().FindObjectOfType<ImageGift>();
  ASSERT_NE(gift, nullptr);
  // Skin 11 is owned by now, so this tap would close the shop if it reached the button; the shop
  // must still be there afterwards.
  Tap("Use");
  RunSeconds(0.1f);
  EXPECT_NE(ActiveScene().FindObjectOfType<SkinsShop>(), nullptr) << "the tap landed on the pop-up";
  gift->_Close();
  RunSeconds(0.1f);
  Tap("Use");
  RunSeconds(0.2f);
  EXPECT_EQ(ActiveScene().FindObjectOfType<SkinsShop>(), nullptr);
  Restart();
  Start("Lobby");
  RunSeconds(1.5f);
  EXPECT_EQ(MySkin::_PrefabPlayer, "Skins/Players/11");
  // _Lifes is not a saved value; the 5 is set up anew from the skin that was loaded.
  EXPECT_EQ(StaticS::_Lifes, 5);
  EXPECT_EQ(StaticS::_Money, 0);
}

}  // namespace
}  // namespace duskwell::test

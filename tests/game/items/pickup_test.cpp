// How an item is reached (tap distance, trigger), the coin, and taking things into the hand.
#include "engine/physics/colliders.h"
#include "engine/render/mesh_renderer.h"
#include "game/items/ShootPanel.h"
#include "items_fixture.h"

namespace itemstest {
namespace {

// The distance is taken in all three axes and the limit is included: (1.8, 0, 2.4) is exactly 3 m
// away and acts, while (2, 2, 1.5) is about 3.2 m away and does not.
TEST_F(ItemsTest, TapActsWithinThreeMetresOfTheItemsOrigin) {
  struct Case {
    dw::Vec3 player;
    bool acts;
  };
  const Case cases[] = {
      {{0, 0, 3.0f}, true},       {{0, 0, 3.01f}, false}, {{1.8f, 0, 2.4f}, true},
      {{0, -3.0f, 0}, true},      {{2.0f, 2.0f, 1.5f}, false},
  };
  for (const Case& c : cases) {
    Inventory().clear();
    // The item stands away from the world's origin, so measuring from the wrong point would fail
    // the near cases.
    Objects* cube = Spawn("cube", {10, 1, 10});
    player->GetTransform().SetPosition(dw::Vec3(10, 1, 10) + c.player);
    cube->OnTap();
    EXPECT_EQ(!Inventory().empty(), c.acts) << c.player.x << "," << c.player.y << "," << c.player.z;
    Frame();
  }
}

TEST_F(ItemsTest, BoundsCentreTapsMeasureFromTheRenderedMiddle) {
  Objects* lamp = Spawn("lampRoundTable", {0, 0, 0});
  ASSERT_TRUE(lamp->boundsCenter);
  // The sphere carries its radius as a fourth value; the conversion keeps only the centre.
  const dw::Vec3 middle(lamp->Object().GetComponent<dw::MeshRenderer>()->WorldBoundingSphere());
  ASSERT_GT(middle.y, 0.2f) << "the lamp's origin is on the floor";
  player->GetTransform().SetPosition({0, 0, 3.0f});
  lamp->OnTap();
  EXPECT_TRUE(Inventory().empty()) << "3 m from the origin is farther from the middle";
  // The same 3 m, now measured from the middle, is within reach. This shows that the limit stays
  // the same and only the point it is measured from changes.
  player->GetTransform().SetPosition(middle + dw::Vec3(0, 0, 3.0f));
  lamp->OnTap();
  EXPECT_EQ(Listing(), (std::vector<std::pair<std::string, int>>{{"lampRoundTable", 1}}));

  Objects* bare = Spawn("cube");
  bare->boundsCenter = true;
  dw::Destroy(bare->Object().GetComponent<dw::MeshRenderer>());
  // Half a metre is well within reach, so only the missing renderer can stop this tap. The one
  // entry counted below is the lamp from before.
  player->GetTransform().SetPosition({0, 0, 0.5f});
  bare->OnTap();
  EXPECT_EQ(Inventory().size(), 1u) << "no renderer: the tap is ignored";
}

TEST_F(ItemsTest, TriggerPicksUpOnlyForThePlayerAndOnlyWhenAllowed) {
  dw::SceneObject* walker = scene.CreateObject("Walker");
  // The handler is called directly with this collider, so no physics step is needed. The tag on
  // the collider's object decides who may pick up.
  auto* body = walker->AddComponent<dw::BoxCollider>();
  struct Case {
    std::string tag;
    bool triggerOn;
    bool picks;
  };
  for (const Case& c : {Case{"Player", true, true}, Case{"BotEnemy", true, false}, Case{"Player", false, false}}) {
    Inventory().clear();
    walker->SetTag(c.tag);
    Objects* cube = Spawn("cube", {50, 0, 50});  // far away: no distance rule on this path
    cube->triggerOn = c.triggerOn;
    cube->OnTriggerEnter(*body);
    EXPECT_EQ(!Inventory().empty(), c.picks) << c.tag << " " << c.triggerOn;
    Frame();
  }
}

TEST_F(ItemsTest, CoinAddsItsCountToTheMoneyAndNeverEntersTheInventory) {
  int moneyEvents = 0;
  EventManager::StartListening("changeMoney", nullptr, "", [&](const EventData&) { ++moneyEvents; });
  StaticS::_Money = 7;
  Objects* c = Spawn("coin", {0, 0, 1}, 5);
  // The handle turns false when this very object is destroyed, which a search by name could not
  // show.
  const dw::Handle<dw::SceneObject> picked = &c->Object();
  c->OnTap();
  // 7 held plus the coin's count of 5 gives 12, announced by a single money event and no inventory
  // refresh.
  EXPECT_EQ(StaticS::_Money, 12);
  EXPECT_EQ(moneyEvents, 1);
  EXPECT_TRUE(Inventory().empty());
  EXPECT_TRUE(updates.empty());
  Frame();
  EXPECT_FALSE(picked) << "the coin is gone (its sound, also named \"coin\", may have arrived)";
}

TEST_F(ItemsTest, TakingAToolReplacesTheHeldModelAndClosesTheShootingPanel) {
  Objects* radio = Spawn("radio");
  radio->_SetWeapon();
  radio->_createShootCanvas();
  dw::SceneObject* panel = OpenShootPanelObject(*player->_valueWeapon);
  ASSERT_NE(panel, nullptr);
  radio->_createShootCanvas();
  EXPECT_EQ(OpenShootPanelObject(*player->_valueWeapon), panel) << "one panel per hand";
  Frame();

  Objects* cube = Spawn("cube");
  cube->_SetTool();
  // The panel must be gone as soon as the tool is taken, before any frame has run.
  EXPECT_EQ(OpenShootPanelObject(*player->_valueWeapon), nullptr);
  EXPECT_EQ(player->_valueTool->_name, "cube");
  // The replaced radio model leaves the hand during this frame, so the children are counted after
  // it.
  Frame();
  ASSERT_EQ(hand->GetTransform().ChildCount(), 1);
  dw::SceneObject& held = hand->GetTransform().GetChild(0)->Object();
  EXPECT_EQ(held.Name(), "cube");
  // The position is relative to the hand, so zero means the model sits exactly on the anchor.
  EXPECT_EQ(held.GetTransform().LocalPosition(), dw::Vec3(0, 0, 0));
  EXPECT_EQ(held.GetComponent<Objects>(), nullptr) << "the held copy cannot be picked up";
  EXPECT_EQ(held.GetComponent<dw::BoxCollider>(), nullptr);
  EXPECT_EQ(CountObjectsNamed("PanelShoot"), 0u);
}

TEST_F(ItemsTest, TakingAWeaponDropsTheToolNameAndHoldsAFreshCopy) {
  // Puts a tool name in place first, so the empty name after _SetWeapon shows that it was cleared.
  Spawn("wood")->_SetTool();
  Frame();
  Objects* radio = Spawn("radio");
  radio->_SetWeapon();
  EXPECT_EQ(player->_valueTool->_name, "");
  Frame();
  ASSERT_EQ(hand->GetTransform().ChildCount(), 1);
  // The weapon handle points to the copy in the hand, not to the radio spawned in the world.
  EXPECT_EQ(player->_valueWeapon->_weapon.Get(), &hand->GetTransform().GetChild(0)->Object());
  radio->_SetWeapon();
  Frame();
  EXPECT_EQ(hand->GetTransform().ChildCount(), 1) << "a second use replaces the model";
}

}  // namespace
}  // namespace itemstest

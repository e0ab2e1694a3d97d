// The shooting panel: magazine and inventory ammunition, reload, the fire interval, the gates, and
// where the damage goes.
#include "combat_fixture.h"
#include "game/combat/CanvasAutoShoot.h"
#include "game/ads/CanvasReward.h"
#include "game/items/BackPack.h"

namespace combattest {
namespace {

// Presses the panel's fire and reload by hand and follows three things: the magazine text, the
// ammunition entry in the inventory and the messages on screen. TakeWeapon sets capacity,
// interval, reload time and ammunition for each test, and time is stepped between presses so that
// the interval does not hide what is being checked. Later tests follow a shot to the target, the
// relay or the wall, and drive the same panel from the mouse and keyboard.
TEST_F(CombatTest, TwelveShotsEmptyTheMagazineThenAPressReloadsFromTheInventory) {
  CanvasShoot* panel = TakeWeapon(12, 0.1f, 1.0f, 30);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(MagazineText(*panel), "12/12");
  updates.clear();
  for (int i = 0; i < 12; ++i) {
    panel->_Shoot();
    // Longer than the 0.1 s interval, so each press in the loop fires.
    dwtest::StepSeconds(scene, 0.15f);
  }
  EXPECT_EQ(MagazineText(*panel), "0/12");
  EXPECT_EQ(AmmoLeft(), 18);
  EXPECT_EQ(updates, std::vector<std::string>(12, "")) << "every shot tells the belt";

  // With the magazine at 0 and 18 rounds in the inventory, this press starts a reload instead of
  // firing.
  panel->_Shoot();
  EXPECT_EQ(MessagesShowing("Reload"), 1u);
  EXPECT_TRUE(panel->Reloading());
  panel->_Shoot();
  panel->_ReloadClick();
  EXPECT_EQ(MessagesShowing("Reload"), 1u) << "one message, one reload";
  EXPECT_EQ(AmmoLeft(), 18) << "presses while reloading spend nothing";
  dwtest::StepSeconds(scene, 1.05f);
  EXPECT_FALSE(panel->Reloading());
  EXPECT_EQ(MagazineText(*panel), "12/12");
  // The magazine shows how many of the inventory's rounds can be fired before the next reload, so
  // filling it again leaves the 18 as they are.
  EXPECT_EQ(AmmoLeft(), 18) << "reloading moves no ammunition; shots spend it";
}

TEST_F(CombatTest, TheMagazineNeverHoldsMoreThanTheInventoryAndRunsOutWithIt) {
  CanvasShoot* panel = TakeWeapon(12, 0.1f, 1.0f, 5);
  // The smaller of the capacity 12 and the 5 rounds owned.
  EXPECT_EQ(MagazineText(*panel), "5/12");
  for (int i = 0; i < 5; ++i) {
    panel->_Shoot();
    dwtest::StepSeconds(scene, 0.15f);
  }
  EXPECT_EQ(AmmoLeft(), 0);
  for (int i = 0; i < 3; ++i) panel->_Shoot();
  EXPECT_EQ(MessagesShowing("Out of ammo"), 1u) << "at most one on screen";
  // With the inventory at 0 there is nothing to load, so the press ends in the other message and
  // no reload begins.
  EXPECT_EQ(MessagesShowing("Reload"), 0u);
  EXPECT_FALSE(panel->Reloading());
  EXPECT_EQ(shotTimes.size(), 5u);
}

TEST_F(CombatTest, AmmunitionPickedUpAfterTheWeaponIsBoundOnTheNextPress) {
  CanvasShoot* panel = TakeWeapon(12, 0.1f, 0.5f, 0);
  EXPECT_EQ(MagazineText(*panel), "0/12");
  panel->_Shoot();
  EXPECT_EQ(MessagesShowing("Out of ammo"), 1u);
  // The panel was bound while there was no ammunition, so the next press has to find the new entry
  // itself.
  Hold({{"ammo_pistols", 20}});
  panel->_Shoot();
  EXPECT_TRUE(panel->Reloading()) << "an empty magazine with ammunition to hand reloads";
  dwtest::StepSeconds(scene, 0.6f);
  EXPECT_EQ(MagazineText(*panel), "12/12");
}

TEST_F(CombatTest, PressesInsideTheIntervalOnlyRefreshTheText) {
  CanvasShoot* panel = TakeWeapon(12, 0.5f, 1.0f, 30);
  panel->_Shoot();
  dwtest::StepSeconds(scene, 0.3f);
  // A false text shows whether the refused press writes the count again.
  panel->_countMagazin->SetText("stale");
  panel->_Shoot();
  EXPECT_EQ(shotTimes.size(), 1u);
  EXPECT_EQ(MagazineText(*panel), "11/12");
  // 0.3 + 0.25 = 0.55 s since the first shot, past the 0.5 s interval. The refused press did not
  // restart the wait.
  dwtest::StepSeconds(scene, 0.25f);
  panel->_Shoot();
  EXPECT_EQ(shotTimes.size(), 2u) << "0.55 s after the first";
  EXPECT_EQ(AmmoLeft(), 28);
}

TEST_F(CombatTest, NothingFiresWhileAWindowIsOpenOrTheGameIsPaused) {
  CanvasShoot* panel = TakeWeapon(12, 0.1f, 1.0f, 30);
  struct Case {
    const char* what;
    // The closing function is returned by the opening one because it needs the window just made;
    // it keeps a copy of the pointer, as the local variable is gone by then.
    std::function<std::function<void()>()> open;  // opens, returns how to close
  };
  const Case cases[] = {
      {"backpack",
       [&] {
         dw::SceneObject* w = dw::Instantiate(PrefabS::Load("Poyas/BackPack"), scene);
         return std::function<void()>([w] { w->GetComponent<BackPack>()->_Close(); });
       }},
      {"reward",
       [&] {
         dw::SceneObject* w = scene.CreateObject("Reward");
         w->AddComponent<CanvasReward>();
         return std::function<void()>([w] { dw::Destroy(w); });
       }},
      {"pause",
       [] {
         StaticS::_GamePause = true;
         return std::function<void()>([] { StaticS::_GamePause = false; });
       }},
  };
  for (const Case& c : cases) {
    const std::function<void()> close = c.open();
    // Gives the window time to start before the press.
    dwtest::StepSeconds(scene, 0.2f);
    panel->_Shoot();
    EXPECT_EQ(AmmoLeft(), 30) << c.what;
    EXPECT_EQ(MagazineText(*panel), "12/12") << c.what;
    close();
    dwtest::StepSeconds(scene, 0.2f);
  }
  // The 30 rounds are untouched until here, so this shot also shows that no refused press was kept
  // for later.
  panel->_Shoot();
  EXPECT_EQ(AmmoLeft(), 29) << "and fires again once they are gone";
}

TEST_F(CombatTest, DamageGoesToTheReceiverBehindTheRelayAndAMissStillSpendsTheShot) {
  ShootingTarget* target = Target(10);
  CanvasShoot* panel = TakeWeapon(12, 0.1f, 1.0f, 30, 3);
  panel->_Shoot();
  // The weapon does 3 damage and the target had 10. The ray hits the board, and its relay passes
  // the damage on to the root object.
  EXPECT_EQ(target->_valueLifes, 7);
  Frame();
  EXPECT_EQ(CountObjectsNamed("WoodHit"), 1u) << "the relay's effect is placed";
  EXPECT_EQ(CountObjectsNamed("text3Ddamage"), 1u) << "the number rises over the target";

  // A relay whose target object has no receiver: the shot is spent, nothing is damaged.
  dw::SceneObject* empty = scene.CreateObject("Crate");
  // At 3 m this board covers the target at 5 m, so the target's points must stay at 7.
  dw::SceneObject* board = Wall(3, "CrateBoard");  // nearer than the target
  board->AddComponent<Damage>()->_TargetObject = empty;
  dwtest::StepSeconds(scene, 0.2f);
  panel->_Shoot();
  EXPECT_EQ(target->_valueLifes, 7);
  // Two shots were fired, the one without a receiver included: 30 - 2 = 28.
  EXPECT_EQ(AmmoLeft(), 28);
  EXPECT_EQ(MagazineText(*panel), "10/12");
}

TEST_F(CombatTest, AShotThatHitsNoRelayLeavesTheMissEffect) {
  // The wall has a collider but no Damage relay.
  Wall(4);
  CanvasShoot* panel = TakeWeapon(12, 0.1f, 1.0f, 30);
  panel->_Shoot();
  Frame();
  EXPECT_EQ(CountObjectsNamed("BulletMissing"), 1u);
  dwtest::StepSeconds(scene, 0.3f);
  EXPECT_EQ(CountObjectsNamed("BulletMissing"), 0u) << "the sparks are short-lived";
  EXPECT_EQ(CountObjectsNamed("Hole"), 1u) << "the hole stays";
}

TEST_F(CombatTest, DesktopFiresOnTheLockedMouseAndReloadsOnR) {
  StaticS::_Device = "desktop";
  CanvasShoot* panel = TakeWeapon(12, 0.1f, 0.5f, 30);
  // BeginFrame comes first so that the input fed here belongs to the frame that is then run. A
  // press and its release need a frame each.
  const auto feed = [&](const std::function<void()>& input) {
    dw::Input::BeginFrame();
    input();
    Frame();
  };
  const auto click = [&] {
    feed([] { dw::Input::FeedMouseButton(0, true); });
    feed([] { dw::Input::FeedMouseButton(0, false); });
  };
  dw::Input::SetCursorLocked(true);
  click();
  EXPECT_EQ(shotTimes.size(), 1u);
  // Lets the 0.1 s interval pass, so the next click is judged by the pointer alone.
  dwtest::StepSeconds(scene, 0.2f);
  // A free pointer with nothing of the interface under it (the lobby's) still fires.
  dw::Input::SetCursorLocked(false);
  click();
  EXPECT_EQ(shotTimes.size(), 2u);
  feed([] { dw::Input::FeedKey("r", true); });
  EXPECT_FALSE(panel->Reloading()) << "on release";
  feed([] { dw::Input::FeedKey("r", false); });
  EXPECT_TRUE(panel->Reloading());
  // The 0.5 s reload is still running when T is pressed, and the window opens all the same.
  feed([] { dw::Input::FeedKey("t", true); });
  feed([] { dw::Input::FeedKey("t", false); });
  dwtest::StepSeconds(scene, 0.1f);
  EXPECT_TRUE(CanvasAutoShoot::instance) << "T opens the automatic-fire window";
}

}  // namespace
}  // namespace combattest

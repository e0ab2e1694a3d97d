// The weapon and ammunition kinds: their templates, taking a weapon from the backpack, the
// ammunition boost and the descriptions.
#include "combat_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "game/items/WeaponKinds.h"
#include "game/items/Weapons.h"
#include "game/player/PlayerParts.h"

namespace combattest {
namespace {

// Checks the weapon and ammunition kinds from template to use. The kinds listed here are spawned
// by name, and the model, sound and ammunition box each leads to have to load. The later tests
// fill the inventory, call the backpack action on a spawned item and read the effect from the
// player: a held copy and a shooting panel for a weapon, a speed boost for ammunition. In both
// cases the action returns the count left in the inventory.
const char* const kWeapons[] = {"ak47", "deagle", "famas", "glock_17", "mp5", "sawed_gun"};
const char* const kAmmo[] = {"ammo_pistols", "ammo_assaults", "ammo_shotguns", "ammo_smgs"};

TEST_F(CombatTest, EveryWeaponTemplateHasAModelStatsAndAnAmmunitionKindWithItsSounds) {
  for (const char* kind : kWeapons) {
    Objects* item = Spawn(kind);
    ASSERT_NE(item, nullptr) << kind;
    EXPECT_EQ(item->_Name, kind);
    EXPECT_NE(dynamic_cast<Weapon*>(item), nullptr) << kind;
    EXPECT_TRUE(item->backPackUse) << kind;
    EXPECT_NE(item->_Ico, nullptr) << kind;
    // The mesh may sit on a child of the item, so the search goes below the root.
    const auto* mesh = item->Object().GetComponentInChildren<dw::MeshRenderer>();
    ASSERT_TRUE(mesh && mesh->mesh) << kind;
    const Weapons* w = item->Object().GetComponent<Weapons>();
    ASSERT_NE(w, nullptr) << kind;
    EXPECT_GT(w->_magazinCount, 0) << kind;
    EXPECT_GT(w->_speedShoot, 0) << kind;
    EXPECT_GT(w->_timeReload, 0) << kind;
    EXPECT_GE(w->_Damage, 1) << kind;
    const std::string ammo = AmmunitionKindFor(w->_typeAmmo);
    // An empty kind ends the test here, since the load below would otherwise ask for a bare folder
    // path.
    ASSERT_FALSE(ammo.empty()) << kind << " " << w->_typeAmmo;
    EXPECT_NE(PrefabS::Load("Objects/" + ammo), nullptr) << ammo;
    EXPECT_NE(PrefabS::Load("Sounds/Standart/Weapons/" + w->_typeAmmo), nullptr) << w->_typeAmmo;
  }
  for (const char* kind : kAmmo) {
    dw::SceneObject* box = dw::Instantiate(PrefabS::Load(std::string("Objects/") + kind), scene);
    Objects* item = box ? box->GetComponent<Objects>() : nullptr;
    ASSERT_NE(dynamic_cast<Ammunition*>(item), nullptr) << kind;
    EXPECT_EQ(item->_Name, kind);
    // The type is the kind without its prefix: ammo_smgs has to give smgs, the same form in which
    // a weapon stores its _typeAmmo.
    EXPECT_EQ(std::string("ammo_") + dynamic_cast<Ammunition*>(item)->WeaponType(), kind);
    EXPECT_GT(item->_Count, 1) << "a box holds several rounds";
  }
  for (const char* path : {"Sounds/Standart/Weapons/gun-reload", "Engine/FX/Bullets/BulletMissing",
                           "Engine/FX/MuzzleFlash", "UI/PanelShoot", "UI/CanvasAutoShoot", "UI3D/text3Dprice"})
    EXPECT_NE(PrefabS::Load(path), nullptr) << path;
}

TEST_F(CombatTest, UsingAWeaponHoldsAFreshCopyLoadsThePanelAndKeepsTheCount) {
  Hold({{"deagle", 1}, {"ammo_pistols", 5}});
  Objects* gun = Spawn("deagle", {0, -50, 0});
  // The second round starts with a copy in the hand and a panel open. Both have to be replaced,
  // not added to, so the counts below stay at one.
  for (int use = 0; use < 2; ++use) {
    EXPECT_EQ(gun->_ActionInBackpack(), 1) << "a weapon is never used up";
    const valueWeapon& held = *player->_valueWeapon;
    EXPECT_EQ(held._magazinCount, 7);
    EXPECT_EQ(held._typeAmmo, "pistols");
    EXPECT_EQ(held._Damage, 5);
    // The magazine takes 7 but only 5 ammo_pistols are held, so the smaller number is loaded and
    // the panel reads 5/7.
    EXPECT_EQ(held._magazinCountCurrent, 5) << "as much as the inventory holds";
    ASSERT_NE(CanvasShoot::Of(held), nullptr);
    EXPECT_EQ(CanvasShoot::Of(held)->_countMagazin->GetText(), "5/7");
    Frame();
    ASSERT_EQ(hand->GetTransform().ChildCount(), 1);
    EXPECT_EQ(held._weapon.Get(), &hand->GetTransform().GetChild(0)->Object());
    EXPECT_EQ(held._weapon->GetComponent<Objects>(), nullptr) << "the held copy cannot be picked up";
    EXPECT_EQ(CountObjectsNamed("PanelShoot"), 1u);
  }
  EXPECT_EQ(FindEntry("deagle")->_Count, 1);
  Spawn("cube")->_SetTool();
  Frame();
  EXPECT_EQ(CountObjectsNamed("PanelShoot"), 0u) << "a tool closes the panel";
}

TEST_F(CombatTest, AmmunitionGivesABoostOnceAtATimeAndSaysSoOtherwise) {
  Hold({{"ammo_smgs", 3}});
  Objects* box = Spawn("ammo_smgs", {0, -50, 0});
  PlayerUpgrades& up = *player->_PlayerUpgrades;
  // Three are held and one is used, which leaves 2. The refused uses below return 2 as well
  // because they take nothing, and the use after the boost is cleared leaves 1.
  EXPECT_EQ(box->_ActionInBackpack(), 2);
  EXPECT_EQ(up._SpeedBoost, 2);
  EXPECT_EQ(up._SpeedBoostTime, 10);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(box->_ActionInBackpack(), 2) << "a boost is running";
  EXPECT_EQ(MessagesShowing("Item already in use"), 1u);
  up._SetSpeedBoost(0, 0);
  EXPECT_EQ(box->_ActionInBackpack(), 1);
}

TEST_F(CombatTest, DescriptionsNameTheWeaponTypeOrListTheStats) {
  const std::pair<const char*, const char*> ammo[] = {
      {"ammo_pistols", "Pistols"}, {"ammo_assaults", "Assault"}, {"ammo_shotguns", "Shotguns"}, {"ammo_smgs", "SMGs"}};
  for (const auto& [kind, text] : ammo) EXPECT_EQ(Spawn(kind)->_GetInfoAboutItem(), text) << kind;
  // The whole text is compared, so line order, line breaks and number format all count: 0.25 has
  // no trailing zeros.
  EXPECT_EQ(Spawn("glock_17")->_GetInfoAboutItem(), "Damage: 2\nShop: 17\nSpeed: 0.25\nType: Pistols");
  EXPECT_EQ(Spawn("sawed_gun")->_GetInfoAboutItem(), "Damage: 8\nShop: 2\nSpeed: 0.7\nType: Shotguns");
}

}  // namespace
}  // namespace combattest

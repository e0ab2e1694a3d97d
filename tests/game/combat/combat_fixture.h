#pragma once
// The items fixture (start-up object, the player template, real content, a private save folder)
// plus a held weapon with its panel, a wall in front of the view and practice targets.
#include <string>
#include <vector>

#include "../items/items_fixture.h"
#include "engine/core/trace.h"
#include "engine/physics/colliders.h"
#include "game/combat/CanvasShoot.h"
#include "game/combat/Damage.h"
#include "game/combat/ShootingTarget.h"
#include "game/items/ShootPanel.h"

namespace combattest {

using namespace itemstest;

class CombatTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    // Something to stand on: a falling player's view would drift off the targets.
    dw::SceneObject* floor = scene.CreateObject("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<dw::BoxCollider>()->size = {200, 1, 200};
    // Effects come from the pool at once when it holds them, else after a background load.
    for (const char* fx : {"Engine/FX/Bullets/BulletMissing", "Engine/FX/Bullets/BulletHole", "Engine/FX/Bullets/WoodHit"})
      PrefabS::Load(fx);
    dw::Trace::Enable(true);
    dw::Trace::SetOutput([this](std::string_view line) {
      if (line.find(" shot ") != std::string_view::npos) shotTimes.push_back(dw::Time::time);
    });
    Frame();
  }
  void TearDown() override {
    dw::Trace::SetOutput(nullptr);
    dw::Trace::Enable(false);
    ItemsTest::TearDown();
  }

  // The glock taken from the backpack, then given the stats under test and bound again.
  CanvasShoot* TakeWeapon(int capacity, float interval, float reload, int ammo, int damage = 1) {
    Hold({{"glock_17", 1}});
    if (ammo > 0) Hold({{"ammo_pistols", ammo}});
    Objects* gun = Spawn("glock_17", {0, -50, 0});
    gun->_ActionInBackpack();
    valueWeapon& held = *player->_valueWeapon;
    held._magazinCount = capacity;
    held._speedShoot = interval;
    held._timeReload = reload;
    held._Damage = damage;
    CanvasShoot* panel = CanvasShoot::Of(held);
    EXPECT_NE(panel, nullptr) << "using a weapon opens the panel";
    if (panel) panel->_SetAmmoItem();
    dw::Destroy(&gun->Object());
    Frame();
    return panel;
  }

  // A box straight ahead of the view, `metres` from the player.
  dw::SceneObject* Wall(float metres = 5, const std::string& name = "Wall") {
    dw::SceneObject* wall = scene.CreateObject(name);
    wall->GetTransform().SetPosition({0, 1.2f, metres});
    wall->AddComponent<dw::BoxCollider>()->size = {4, 4, 0.2f};
    return wall;
  }

  // A receiver with `lives` hit points and a relay board in front of the view.
  ShootingTarget* Target(int lives, float metres = 5) {
    dw::SceneObject* root = scene.CreateObject("Dummy");
    auto* target = root->AddComponent<ShootingTarget>();
    target->_MaxLifes = lives;
    target->OnCreate();
    dw::SceneObject* board = Wall(metres, "DummyBoard");
    lastBoard = board;
    auto* relay = board->AddComponent<Damage>();
    relay->_TargetObject = root;
    relay->_FX = "Engine/FX/Bullets/WoodHit";
    relay->_FXSound = "Sounds/Standart/Weapons/hit-wood";
    return target;
  }

  std::string MagazineText(const CanvasShoot& panel) const { return panel._countMagazin->GetText(); }
  int AmmoLeft() const { return FindEntry("ammo_pistols") ? FindEntry("ammo_pistols")->_Count : -1; }

  std::vector<float> shotTimes;  // game time of every shot fired
  dw::Handle<dw::SceneObject> lastBoard;  // the relay board of the last Target()
};

}  // namespace combattest

#pragma once
// Weapon and ammunition kinds. A weapon is taken into the hand and opens the shooting panel; it
// is never used up. Ammunition is spent by shooting; using a box from the backpack gives a short
// speed boost instead, once at a time.
#include <string>

#include "engine/object/handle.h"
#include "game/items/Objects.h"

namespace duskwell {

class Weapon : public Objects {
 public:
  void _Action() override { _AddToBackPack(); }
  int _ActionInBackpack() override;
  std::string _GetInfoAboutItem() override { return _GetInfoAboutWeapon(); }
};

class ak47 : public Weapon {};
class deagle : public Weapon {};
class famas : public Weapon {};
class glock_17 : public Weapon {};
class mp5 : public Weapon {};
class sawed_gun : public Weapon {};

class Ammunition : public Objects {
 public:
  static constexpr float kBoostStrength = 2, kBoostSeconds = 10;

  void _Action() override { _AddToBackPack(); }
  int _ActionInBackpack() override;
  std::string _GetInfoAboutItem() override;
  // The weapon type this box feeds: "pistols", "assaults", "shotguns" or "smgs".
  [[nodiscard]] virtual const char* WeaponType() const = 0;

  // The "Item already in use" message this object has on screen (none once it is gone).
  [[nodiscard]] dw::SceneObject* InUseMessage() const { return _MessageInUse.Get(); }

 private:
  dw::Handle<dw::SceneObject> _MessageInUse;
};

class ammo_pistols : public Ammunition {
  [[nodiscard]] const char* WeaponType() const override { return "pistols"; }
};
class ammo_assaults : public Ammunition {
  [[nodiscard]] const char* WeaponType() const override { return "assaults"; }
};
class ammo_shotguns : public Ammunition {
  [[nodiscard]] const char* WeaponType() const override { return "shotguns"; }
};
class ammo_smgs : public Ammunition {
  [[nodiscard]] const char* WeaponType() const override { return "smgs"; }
};

// The inventory kind that feeds a weapon type ("pistols" -> "ammo_pistols"); "" for others.
std::string AmmunitionKindFor(const std::string& weaponType);

// Registers the ten kinds above (after "Objects").
void RegisterWeaponKinds();

}  // namespace duskwell

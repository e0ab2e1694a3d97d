/*
 * Gives weapons and ammunition their backpack use and registers both families. Using a weapon puts
 * it in the hand and opens its panel, while a box of ammunition trades one unit for a speed boost
 * if none is running.
 */
#include "game/items/WeaponKinds.h"

#include "engine/reflect/registry.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/core/localisation/TranslateGameItems.h"
#include "game/items/Inventory.h"
#include "game/items/Weapons.h"
#include "game/player/FPSController.h"
#include "game/player/PlayerParts.h"

namespace duskwell {

namespace {
constexpr int kTextAlreadyInUse = 22;
constexpr float kMessageSeconds = 2;
}  // namespace

int Weapon::_ActionInBackpack() {
  _SetWeapon();
  // The panel serves the weapon in the hand, so _SetWeapon has to come first.
  _createShootCanvas();
  return _GetCountInBackPack();
}

int Ammunition::_ActionInBackpack() {
  FPSController* player = LivePlayer();
  PlayerUpgrades* upgrades = player ? player->_PlayerUpgrades.Get() : nullptr;
  if (upgrades && upgrades->_GetSpeedBoost() <= 0) {
    upgrades->_SetSpeedBoost(kBoostStrength, kBoostSeconds);
    return Objects::_ActionInBackpack();
  }
  // A refused use spends nothing, and the handle keeps repeated taps from stacking messages.
  if (!_MessageInUse) _MessageInUse = StaticS::_Message(TranslateTex::Text(kTextAlreadyInUse), kMessageSeconds, "");
  return _GetCountInBackPack();
}

std::string Ammunition::_GetInfoAboutItem() { return TranslateGameItems::_TranslateWeaponType(WeaponType()); }

std::string AmmunitionKindFor(const std::string& weaponType) {
  // "smgs" gives "ammo_smgs", while an unlisted type such as "axe" gives "".
  for (const char* type : {"pistols", "shotguns", "smgs", "assaults"})
    if (weaponType == type) return std::string("ammo_") + type;
  return "";
}

namespace {
template <class Kind>
void RegisterKind(const char* name) {
  dw::ComponentRegistry::Get().Register<Kind>(name).Inherit("Objects");
}
}  // namespace

void RegisterWeaponKinds() {
  RegisterKind<ak47>("ak47");
  RegisterKind<deagle>("deagle");
  RegisterKind<famas>("famas");
  RegisterKind<glock_17>("glock_17");
  RegisterKind<mp5>("mp5");
  RegisterKind<sawed_gun>("sawed_gun");
  RegisterKind<ammo_pistols>("ammo_pistols");
  RegisterKind<ammo_assaults>("ammo_assaults");
  RegisterKind<ammo_shotguns>("ammo_shotguns");
  RegisterKind<ammo_smgs>("ammo_smgs");
}

}  // namespace duskwell

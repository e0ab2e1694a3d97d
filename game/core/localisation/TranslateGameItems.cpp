/*
 * Turns a weapon kind into its label by comparing the name with fixed keys and reading
 * TranslateTex. The result is a copy in the language of the table's last fill, so a later refill
 * does not alter it.
 */
#include "game/core/localisation/TranslateGameItems.h"

#include "game/core/localisation/Translate.h"

namespace duskwell {

std::string TranslateGameItems::_TranslateWeaponType(const std::string& _name) {
  if (_name == "pistols") return TranslateTex::Text(51);
  if (_name == "assaults") return TranslateTex::Text(52);
  if (_name == "shotguns") return TranslateTex::Text(53);
  if (_name == "smgs") return TranslateTex::Text(54);
  return {};
}

}  // namespace duskwell

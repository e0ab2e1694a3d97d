#pragma once
// Labels of item kinds that are not a single table entry by id.
#include <string>

namespace duskwell {

class TranslateGameItems {
 public:
  // Ammunition/weapon kind -> its label: "pistols", "assaults", "shotguns", "smgs"
  // (TranslateTex 51-54); "" for any other name. Case-sensitive.
  [[nodiscard]] static std::string _TranslateWeaponType(const std::string& _name);
};

}  // namespace duskwell

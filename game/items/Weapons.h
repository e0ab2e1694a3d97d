#pragma once
// The stats a weapon template carries; the hand copies them when the weapon is taken.
#include <string>

#include "engine/object/component.h"

namespace duskwell {

class Weapons : public dw::Component {
 public:
  int _magazinCount = 0;   // rounds per magazine
  float _speedShoot = 0;   // seconds between shots
  float _timeReload = 0;   // [s]
  std::string _typeAmmo;   // "pistols", "assaults", "shotguns" or "smgs"
  int _Damage = 1;         // per hit
};

// Shortest decimal text that reads back as `value` ("0.25", "12").
std::string ShortestDecimal(float value);

}  // namespace duskwell

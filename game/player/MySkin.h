#pragma once
// Dresses the player's model in its skins (legs, body, full skin with the head).
#include <string>

#include "engine/object/component.h"

namespace duskwell {

class MySkin : public dw::Component {
 public:
  static inline std::string _PrefabPlayer = "Skins/Players/0";      // full skin: head and statistics
  static inline std::string _PrefabPlayerBody = "Skins/Players/0";
  static inline std::string _PrefabPlayerLegs = "Skins/Players/0";

  static void ResetStatics() { _PrefabPlayer = _PrefabPlayerBody = _PrefabPlayerLegs = "Skins/Players/0"; }
};

}  // namespace duskwell

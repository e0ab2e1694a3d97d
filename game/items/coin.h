#pragma once
// A coin lying in the level: a tap or walk-in adds its _Count to the money. Never an inventory kind.
#include "game/items/Objects.h"

namespace duskwell {

class coin : public Objects {
 public:
  void _Action() override;
};

}  // namespace duskwell

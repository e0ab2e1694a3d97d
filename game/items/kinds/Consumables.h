#pragma once
// Food, drinks and energy food: the effect first (food or water capped at 100, a speed boost),
// its event, then the base use spends one unit. One class per kind, named as the kind.
#include "game/items/Objects.h"

namespace duskwell {

struct Refreshment {
  int food = 0;          // added to StaticS::_Food
  int water = 0;         // added to StaticS::_Water
  float boost = 0;       // speed boost strength, 0 for none
  float boostSeconds = 0;
};

class Consumable : public Objects {
 public:
  static constexpr int kNeedCap = 100;

  void _Action() override { _AddToBackPack(); }
  int _ActionInBackpack() override;
  std::string _GetInfoAboutItem() override;

  [[nodiscard]] virtual Refreshment Effect() const = 0;
};

#define DW_CONSUMABLE(kind, ...)                                                     \
  class kind : public Consumable {                                                   \
   public:                                                                           \
    [[nodiscard]] Refreshment Effect() const override { return Refreshment{__VA_ARGS__}; } \
  }

DW_CONSUMABLE(apple, .food = 2);
DW_CONSUMABLE(raspberries01, .food = 2);
DW_CONSUMABLE(hotdog01, .food = 8);
DW_CONSUMABLE(sandwich01, .food = 10);
DW_CONSUMABLE(burger01, .food = 12);
DW_CONSUMABLE(chocolateBar01, .food = 8, .boost = 2, .boostSeconds = 14);
DW_CONSUMABLE(cupCola01, .water = 13, .boost = 2, .boostSeconds = 14);
DW_CONSUMABLE(drinkSmall, .water = 10, .boost = 1, .boostSeconds = 20);

#undef DW_CONSUMABLE

}  // namespace duskwell

#pragma once
// Icon recipes, one per item kind, drawn on a 128 x 128 painter.
#include <string>
#include <vector>

#include "tools/genicons/painter.h"

namespace icons {

constexpr int kIconSize = 128;

struct Recipe {
  std::string kind;
  void (*draw)(Painter&);
};

// Weapons, ammunition, tools, keys, pet boxes and the coin.
std::vector<Recipe> GearRecipes();
// Food, drinks and keepsakes.
std::vector<Recipe> GoodsRecipes();

}  // namespace icons

#pragma once
// The hotel's guests and staff (lady, gentleman, bellhop, child, trader).
#include <vector>

#include "tools/genmodels/characters.h"

namespace genmodels {

std::vector<CharacterModel> MakeGuests();

}  // namespace genmodels

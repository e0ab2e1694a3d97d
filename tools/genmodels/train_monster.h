#pragma once
// The train mode's monster: a locomotive's boiler and cab for a body on eight jointed spider
// legs, with idle, walk (run), attack and death clips.
#include "tools/genmodels/characters.h"

namespace genmodels {

CharacterModel MakeTrainMonster();

}  // namespace genmodels

#pragma once
// The hit relay lives with the shooting code.
#include "game/combat/Damage.h"

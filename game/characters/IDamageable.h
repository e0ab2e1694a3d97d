#pragma once
// The damage interface lives with the shooting code.
#include "game/combat/IDamageable.h"

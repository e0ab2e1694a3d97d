#include "game/register_game.h"

#include "game/core/register.h"

namespace duskwell {

void RegisterGameComponents() { RegisterCoreComponents(); }

}  // namespace duskwell

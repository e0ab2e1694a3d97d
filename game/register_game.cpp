#include "game/register_game.h"

namespace duskwell {
void RegisterGameComponents() {}
}  // namespace duskwell

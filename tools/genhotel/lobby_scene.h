#pragma once
// The lobby where the guest picks a murderer: a smaller evening hall with the reception, the
// doorman by the street door, and the selection board on the north wall.
#include <nlohmann/json.hpp>

#include "tools/genhotel/level.h"

namespace genhotel {

// Fills `root` (the Lobby Building template) and returns the lobby's markers.
nlohmann::json BuildLobbyScene(LevelBuilder& b, Obj& root);

}  // namespace genhotel

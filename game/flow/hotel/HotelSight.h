#pragma once
// Tells the renderer what the hotel's walls and floors hide, from the level's markers
// (content/Levels/Hotel/Markers.json): its open spaces ("sightCells": rooms, corridors, lobby,
// back hall, stairwells) and the doorways between them ("sightPortals"), each shut by its door.
#include <string>

namespace dw {
class Scene;
}  // namespace dw

namespace duskwell {

// False (after logging the file and field) when the markers cannot be used; nothing is hidden then.
bool SetUpHotelSight(dw::Scene& scene, const std::string& markersFile);
// The hotel's own markers file under the content root.
std::string HotelMarkersFile();

}  // namespace duskwell

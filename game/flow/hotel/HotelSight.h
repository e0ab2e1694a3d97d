#pragma once
// Tells the renderer what the hotel's floors and guest-room walls hide, from the level's markers
// (content/Levels/Hotel/Markers.json): storeys from the floor heights and the rooms' clear
// height, the enclosure from the rooms' outer bounds, and each room with its door.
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

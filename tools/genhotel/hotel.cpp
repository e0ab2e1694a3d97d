/*
 * Assembles the building and turns its markers into JSON. BuildHotel passes one Markers object
 * through the floor and stairwell builders, which append to it, and then sets the hand-placed
 * spawn and task lists itself. MarkersJson reads that object and the layout constants, so it must
 * run after BuildHotel. The build order also sets the order of the JSON lists, and the regenerate
 * test compares the files byte for byte.
 */
#include "tools/genhotel/hotel.h"

#include "tools/genhotel/json_out.h"
#include "tools/genhotel/props.h"

namespace genhotel::hotel {

using dw::Vec3;
using nlohmann::json;

void BuildHotel(LevelBuilder& b, Obj& root, Markers& m) {
  root.name = "HotelBuilding";
  Obj* emergency = root.Add("EmergencyLights");
  // The floor builders hang their emergency lights under this one object, so a single name covers
  // them.
  m.nightOnly.push_back(emergency->name);
  BuildGroundFloor(b, &root, emergency, m);
  for (int f = 1; f < kLevels; ++f) BuildGuestFloor(b, &root, emergency, f, m);
  BuildStairwell(b, &root, -1, m);
  BuildStairwell(b, &root, +1, m);
  BuildRoof(b, &root);

  // One hiding place per murderer, each on its own floor or stair, none in the lobby.
  const float depth = kRoomDepth;
  // Room entries are in the room's own plan: RoomPoint(2, 0, 4, 1.1, 0, 2.2) is x 17.1, y 7.2, z
  // 3.6. The last entry is half a storey above floor 2, at y 9.0, beyond the corridor's east end.
  m.murdererSpawns = {
      {17.0f, FloorY(1), 0},
      {3.0f, FloorY(2), -0.4f},
      {10.0f, FloorY(3), 0.4f},
      {17.5f, FloorY(4), 0},
      RoomPoint(2, 0, 4, 1.1f, 0, 2.2f),
      RoomPoint(3, 1, 0, 1.1f, 0, 2.2f),
      RoomPoint(4, 1, 2, 1.1f, 0, 2.2f),
      {kLength + 5.45f, FloorY(2) + kStorey * 0.5f, 0},
  };
  // The bed and nightstand spots repeat the offsets that Room in hotel_floors.cpp gives the bed
  // and the lamp, so moving that furniture means moving these too.
  m.taskSpots = {
      {"Room 40: on the bed", RoomPoint(4, 0, 0, 2.55f, kBedTop, depth - 1.13f - 0.35f)},
      {"Main stairs, floor 2: across the corridor door", {0.5f, FloorY(2), 0}},
      {"Service stairs, floor 1: across the corridor door", {kLength - 0.5f, FloorY(1), 0}},
      {"Reception desk", {13.6f, kDeskTop, 0.6f}},
      {"Room 23: by the wardrobe", RoomPoint(2, 1, 1, 3.3f, 0, 0.9f)},
      {"Room 31: on the nightstand", RoomPoint(3, 1, 0, 1.12f, kNightstandTop, depth - 0.24f)},
      {"Floor 3: east end of the corridor", {18.6f, FloorY(3), 0.5f}},
      {"Back hall: on the shelf", {17.4f, 2.0f, -6.05f}},
  };
}

json MarkersJson(const Markers& m) {
  // The floor number is dropped here; in the output a point's height alone tells its floor.
  const auto points = [](const std::vector<std::pair<int, Vec3>>& list) {
    json a = json::array();
    for (const auto& [floor, p] : list) a.push_back(J(p));
    return a;
  };
  json j;
  j["spawn"] = {{"position", J(m.spawn)}, {"yaw", Round(m.spawnYaw)}};
  j["startZone"] = {{"center", J(m.startCenter)}, {"size", J(m.startSize)}};
  j["winZone"] = {{"center", J(m.winCenter)}, {"size", J(m.winSize)}};
  j["patrol"] = points(m.patrol);
  j["coins"] = points(m.coins);
  j["murdererSpawns"] = json::array();
  for (const Vec3& p : m.murdererSpawns) j["murdererSpawns"].push_back(J(p));
  j["doors"] = json::array();
  for (const DoorMarker& d : m.doors)
    j["doors"].push_back({{"name", d.name},
                          {"position", J(d.hinge)},
                          {"yaw", Round(d.yaw)},
                          {"width", Round(kDoorWidth)},
                          {"openAngle", Round(d.openAngle)},
                          {"floor", d.floor},
                          {"center", J(d.center)}});
  j["rooms"] = json::array();
  for (const RoomMarker& r : m.rooms)
    j["rooms"].push_back({{"number", r.number}, {"floor", r.floor}, {"center", J(r.center)}, {"size", J(r.size)}});
  j["sightCells"] = json::array();
  for (const SightCell& c : m.sightCells) j["sightCells"].push_back({{"name", c.name}, {"min", J(c.min)}, {"max", J(c.max)}});
  j["sightPortals"] = json::array();
  for (const SightPortal& p : m.sightPortals) {
    json o = {{"cells", {p.from, p.to}}, {"min", J(p.min)}, {"max", J(p.max)}};
    // An open doorway has no "door" key at all, rather than an empty one.
    if (!p.door.empty()) o["door"] = p.door;
    j["sightPortals"].push_back(o);
  }
  j["taskSpots"] = json::array();
  j["taskSpotNames"] = json::array();
  // The two arrays run in parallel: a spot and its name share an index, so both are filled in the
  // same pass.
  for (const auto& [name, p] : m.taskSpots) {
    j["taskSpots"].push_back(J(p));
    j["taskSpotNames"].push_back(name);
  }
  j["dayOnly"] = m.dayOnly;
  j["nightOnly"] = m.nightOnly;
  j["navmesh"] = {{"agentRadius", 0.35}, {"agentHeight", 1.8}, {"agentMaxClimb", 0.3}, {"agentMaxSlope", 45}};
  json floors = json::array();
  // Gives 0, 3.6, 7.2, 10.8 and 14.4.
  for (int f = 0; f < kLevels; ++f) floors.push_back(Round(FloorY(f)));
  j["floorHeights"] = floors;
  j["environment"] = {{"ambientColor", {0.035, 0.03, 0.04}},
                      {"fog", true},
                      {"fogMode", "exponentialSquared"},
                      {"fogColor", {0.015, 0.012, 0.02}},
                      {"fogDensity", 0.045}};
  return j;
}

}  // namespace genhotel::hotel

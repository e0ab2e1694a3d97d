#pragma once
// The night hotel: a ground-floor lobby and back hall, four guest floors of ten rooms around a
// corridor, and two stairwells (the main stairs by the lobby, the service stairs at the far end
// that alone reach the back hall). Metres, +Y up, +Z north, +X east.
//
//   z  6.6 +---------------------- facade ----------------------+
//          | room f0 | room f2 | room f4 | room f6 | room f8 |
//      1.4 +---door--+---door--+---------+---------+---------+
//  stairs  |  corridor 0 .. 20 (2.4 wide)                      |  stairs
//     -1.4 +---------+----door-+---------+---------+---------+
//          | room f1 | room f3 | ...                          |
//     -6.6 +---------------------------------------------------+
//         x=0                                                x=20
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "tools/genhotel/level.h"

namespace genhotel::hotel {

inline constexpr float kStorey = 3.6f;     // floor to floor
inline constexpr float kClear = 3.4f;      // floor to ceiling
inline constexpr int kLevels = 5;          // ground floor 0 and guest floors 1..4
inline constexpr int kRoomsPerSide = 5;
inline constexpr float kBay = 4.0f;        // room width, centre to centre of partitions
inline constexpr float kLength = 20.0f;    // corridor from x = 0 to x = 20
inline constexpr float kCorridor = 1.2f;   // half the corridor's clear width
inline constexpr float kRoomFace = 1.4f;   // |z| of the rooms' corridor-side wall faces
inline constexpr float kFacade = 6.4f;     // |z| of the facade's inner face
inline constexpr float kWall = 0.2f;
inline constexpr float kDoorWidth = 1.0f;
inline constexpr float kDoorHeight = 2.1f;
// Stairs: 20 rises of 0.18 m per storey, two flights of nine treads and a landing between.
inline constexpr int kRisesPerFlight = 10;
inline constexpr float kRise = kStorey / (2 * kRisesPerFlight);
inline constexpr float kTread = 0.3f;

inline float FloorY(int floor) { return static_cast<float>(floor) * kStorey; }
inline std::string CorridorCell(int floor) { return floor == 0 ? "Lobby" : "Corridor" + std::to_string(floor); }
inline int RoomNumber(int floor, int side, int bay) { return floor * 10 + bay * 2 + side; }  // side 0 north, 1 south

struct DoorMarker {
  std::string name;
  dw::Vec3 hinge;        // floor level, on the wall's centre line
  float yaw = 0;         // closed heading of the Door template
  float openAngle = 0;   // degrees added to open it away from the corridor
  int floor = 0;
  dw::Vec3 center;       // middle of the opening at floor level
};

struct RoomMarker {
  int number = 0;
  int floor = 0;
  dw::Vec3 center, size;
};

// Open space for what walls hide (the renderer's sight cells): a room, corridor or stairwell, and
// the doorways between them, each shut by its door when there is one.
struct SightCell {
  std::string name;
  dw::Vec3 min, max;
};
struct SightPortal {
  std::string from, to;  // cell names
  dw::Vec3 min, max;     // the opening, flat along one axis
  std::string door;      // DoorMarker name; empty: an open doorway
};

struct Markers {
  dw::Vec3 spawn;
  float spawnYaw = 0;
  dw::Vec3 startCenter, startSize, winCenter, winSize;
  std::vector<std::pair<int, dw::Vec3>> patrol, coins;  // floor, point on the floor
  std::vector<dw::Vec3> murdererSpawns;
  std::vector<DoorMarker> doors;
  std::vector<RoomMarker> rooms;
  std::vector<std::pair<std::string, dw::Vec3>> taskSpots;
  std::vector<std::string> dayOnly, nightOnly;
  std::vector<SightCell> sightCells;
  std::vector<SightPortal> sightPortals;
};

// A point in a guest room's own plan: lx across the room from its door-side partition, lz from
// the corridor-side wall face towards the window (south rooms are turned half round).
dw::Vec3 RoomPoint(int floor, int side, int bay, float lx, float y, float lz);
inline float RoomYaw(int side) { return side == 0 ? 0.0f : 180.0f; }
inline constexpr float kRoomDepth = kFacade - kRoomFace;

// The whole building with its markers; `root` becomes the Building template.
void BuildHotel(LevelBuilder& b, Obj& root, Markers& m);
nlohmann::json MarkersJson(const Markers& m);

// Everything below adds to `root` (the Building template) and to `m`.
void BuildGuestFloor(LevelBuilder& b, Obj* root, Obj* emergency, int floor, Markers& m);
void BuildGroundFloor(LevelBuilder& b, Obj* root, Obj* emergency, Markers& m);
// side -1: main stairs west of x = 0; +1: service stairs east of x = 20.
void BuildStairwell(LevelBuilder& b, Obj* root, int side, Markers& m);
void BuildRoof(LevelBuilder& b, Obj* root);

// A floor slab over [x0,x1] x [z0,z1] at `floor`: a thin walkable finish on a structure whose
// underside is the ceiling below. No finish: a roof.
void Slab(LevelBuilder& b, Obj* parent, const std::string& name, float x0, float x1, float z0, float z1, float top,
          const std::string& finish, const std::string& ceiling = "Plaster");
// A wall between two corners in plan, floor to ceiling of `floor`, with door openings
// (each [a, b] along the wall) and lintels over them.
struct Opening {
  float a, b;
};
void Wall(LevelBuilder& b, Obj* parent, const std::string& name, dw::Vec2 p0, dw::Vec2 p1, float thickness, float y0,
          float height, const std::string& material, const std::vector<Opening>& openings = {});

// The room numbers in the hotel, floor by floor.
std::vector<int> RoomNumbers();

Obj* CeilingLamp(LevelBuilder& b, Obj* parent, const std::string& name, dw::Vec3 at, bool working);

}  // namespace genhotel::hotel

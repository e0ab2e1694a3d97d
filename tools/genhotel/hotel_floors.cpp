/*
 * Lays out the guest floors and the roof on a grid of five bays, and records markers from the same
 * constants as the geometry. BuildGuestFloor raises slabs and walls through Slab and Wall, then
 * has Room furnish each room and add its door, room and sight markers. Room works in a plan local
 * to the room, which RoomPoint turns into world coordinates for either side of the corridor. Door
 * positions are worked out in both BuildGuestFloor and Room, so the two must stay in step or doors
 * and portals miss their openings.
 */
#include "tools/genhotel/hotel.h"

#include <algorithm>
#include <cmath>

#include "tools/genhotel/props.h"

namespace genhotel::hotel {

using dw::Vec2;
using dw::Vec3;

namespace {

// Room-local plan: lx across the room from its west partition (north side) or east one
// (south side, turned half round), lz from the corridor-side wall face into the room.
struct RoomFrame {
  // Side is 0 for north and 1 for south, bay runs from 0 at the west end. BuildGuestFloor fills
  // these by position, so their order matters.
  int floor, side, bay;
  [[nodiscard]] float Yaw() const { return RoomYaw(side); }
  [[nodiscard]] Vec3 At(float lx, float y, float lz) const { return RoomPoint(floor, side, bay, lx, y, lz); }
};

// Used for the gaps cut in the corridor walls as well as for the hinge, centre and portal of each
// door.
constexpr float kDoorLx = 0.6f;  // the opening is lx 0.6 .. 1.6

// Expects the room's shell to be built by BuildGuestFloor. The door marker, the sight cell and the
// portal share the name "Room" plus number, and that name is what links them.
void Room(LevelBuilder& b, Obj* parent, const RoomFrame& r, Markers& m) {
  const int number = RoomNumber(r.floor, r.side, r.bay);
  Obj* room = parent->Add("Room" + std::to_string(number));
  const float depth = kRoomDepth;
  // The room is 5.0 deep, so offsets taken from depth are distances from the facade: the bed's
  // centre is at lz 3.87.
  b.Place(room, "Bed", std::string(kPropsFolder) + "Bed", r.At(2.55f, 0, depth - 1.13f), r.Yaw());
  b.Place(room, "Lamp", std::string(kPropsFolder) + "Lamp", r.At(1.3f, 0, depth - 0.24f), r.Yaw());
  b.Part(room, "Wardrobe", r.At(3.3f, 1.0f, 0.32f), {0.9f, 2.0f, 0.6f}, "DarkWood", true, "Box", r.Yaw());
  // The wardrobe's front is at lz 0.62 and the seam spans 0.616 to 0.626, so it stands 6 mm proud
  // and stays visible.
  b.Part(room, "WardrobeSeam", r.At(3.3f, 1.0f, 0.621f), {0.01f, 1.8f, 0.01f}, "IronBlack", false, "Box", r.Yaw());
  b.Part(room, "Window", r.At(2.55f, 1.95f, depth - 0.02f), {1.2f, 1.2f, 0.03f}, "Window", false, "Box", r.Yaw());
  b.Part(room, "Rug", r.At(2.0f, 0.006f, 1.9f), {1.6f, 0.012f, 1.1f}, "Rug", false, "Box", r.Yaw());

  Obj* sign = room->Add("Sign");
  // One wall thickness back from the room face is the corridor face: 1.4 - 0.2 gives |z| 1.2.
  sign->position = r.At(2.0f, 1.55f, -kWall);
  sign->yaw = r.Yaw();
  RoomSignProp(b, sign, number);

  DoorMarker d;
  d.name = "Room" + std::to_string(number);
  d.hinge = r.At(kDoorLx, 0, -kWall * 0.5f);
  d.center = r.At(kDoorLx + kDoorWidth * 0.5f, 0, -kWall * 0.5f);
  d.yaw = r.Yaw();
  d.openAngle = -90;
  d.floor = r.floor;
  m.doors.push_back(d);
  m.rooms.push_back({number, r.floor, r.At(2.0f, kClear * 0.5f, depth * 0.5f), {kBay - 0.16f, kClear, depth}});
  // Its air from partition to partition (the end walls at x 0 and 20), wall face to facade.
  const float y = FloorY(r.floor), x0 = static_cast<float>(r.bay) * kBay;
  // Inner partitions are 0.16 thick, so a cell stops 0.08 short of their centre line: bay 1 spans
  // 4.08 to 7.92. The end bays run right up to the end walls, so bay 0 spans 0 to 3.92.
  const float ax0 = r.bay == 0 ? 0.0f : x0 + 0.08f, ax1 = r.bay == kRoomsPerSide - 1 ? kLength : x0 + kBay - 0.08f;
  const float z0 = r.side == 0 ? kRoomFace : -kFacade, z1 = r.side == 0 ? kFacade : -kRoomFace;
  m.sightCells.push_back({d.name, {ax0, y, z0}, {ax1, y + kClear, z1}});
  // The doorway in the corridor wall's room-side face, where the corridor's cell ends.
  const Vec3 a = r.At(kDoorLx, 0, 0), b2 = r.At(kDoorLx + kDoorWidth, kDoorHeight, 0);
  // South rooms are turned round, so a can hold the larger x: in bay 0 a.x is 3.4 and b2.x is 2.4.
  // The min and max put the corners in order for both sides.
  m.sightPortals.push_back({CorridorCell(r.floor), d.name, glm::min(a, b2), glm::max(a, b2), d.name});

  // Gathering spots on free floor: between the door and the bed, and by the window.
  if ((r.bay + r.side) % 2 == 0) m.coins.push_back({r.floor, r.At(0.8f, 0, 3.4f)});
  // Selects two rooms a floor, such as 12 and 17 on floor 1.
  if ((r.bay == 1 && r.side == 0) || (r.bay == 3 && r.side == 1)) m.patrol.push_back({r.floor, r.At(1.1f, 0, 2.2f)});
}

}  // namespace

// South rooms reverse both x and z, a half turn rather than a mirror image, which matches
// RoomYaw's 180 degrees. In bay 0 of floor 1, lx 0.6 and lz 0 give (0.6, 3.6, 1.4) on the north
// side and (3.4, 3.6, -1.4) on the south.
Vec3 RoomPoint(int floor, int side, int bay, float lx, float y, float lz) {
  const float x0 = static_cast<float>(bay) * kBay;
  return side == 0 ? Vec3(x0 + lx, FloorY(floor) + y, kRoomFace + lz) : Vec3(x0 + kBay - lx, FloorY(floor) + y, -kRoomFace - lz);
}

// Runs 10 to 19, then 20 to 29, up to 49. The ten per floor must equal twice kRoomsPerSide to
// agree with RoomNumber.
std::vector<int> RoomNumbers() {
  std::vector<int> n;
  for (int f = 1; f < kLevels; ++f)
    for (int i = 0; i < 10; ++i) n.push_back(f * 10 + i);
  return n;
}

// The top is the walking surface and the thickness goes down from it. With top 3.6 the finish
// fills 3.55 to 3.6 and the structure 3.4 to 3.55, which puts the ceiling below at kClear.
void Slab(LevelBuilder& b, Obj* parent, const std::string& name, float x0, float x1, float z0, float z1, float top,
          const std::string& finish, const std::string& ceiling) {
  constexpr float kFinish = 0.05f, kThick = 0.2f;
  if (finish.empty()) {
    b.Box(parent, name, {x0, top - kThick, z0}, {x1, top, z1}, ceiling);
    return;
  }
  b.Box(parent, name, {x0, top - kFinish, z0}, {x1, top, z1}, finish);
  b.Box(parent, name + "Under", {x0, top - kThick, z0}, {x1, top - kFinish, z1}, ceiling);
}

// Walls run along x or z only: the longer extent picks the axis, and p0 alone gives the other
// coordinate. The second component of a Vec2 is world z. Openings are world coordinates on that
// axis, not distances from p0.
void Wall(LevelBuilder& b, Obj* parent, const std::string& name, Vec2 p0, Vec2 p1, float thickness, float y0, float height,
          const std::string& material, const std::vector<Opening>& openings) {
  const bool alongX = std::abs(p1.x - p0.x) > std::abs(p1.y - p0.y);
  const float a0 = alongX ? std::min(p0.x, p1.x) : std::min(p0.y, p1.y);
  const float a1 = alongX ? std::max(p0.x, p1.x) : std::max(p0.y, p1.y);
  const float c = alongX ? p0.y : p0.x, h = thickness * 0.5f;
  const auto box = [&](const std::string& n, float s0, float s1, float ya, float yb) {
    // Drops slivers under 1 cm, such as the empty piece left where an opening starts at the wall's
    // end.
    if (s1 - s0 < 0.01f || yb - ya < 0.01f) return;
    if (alongX) b.Box(parent, n, {s0, ya, c - h}, {s1, yb, c + h}, material);
    else b.Box(parent, n, {c - h, ya, s0}, {c + h, yb, s1}, material);
  };
  std::vector<Opening> sorted = openings;
  // The walk below goes from low to high and needs the openings in that order.
  std::sort(sorted.begin(), sorted.end(), [](const Opening& x, const Opening& y) { return x.a < y.a; });
  float at = a0;
  int i = 0;
  for (const Opening& o : sorted) {
    // For the first north room door this gives a pier from 0 to 0.6, a lintel over 0.6 to 1.6 from
    // 2.1 up to 3.4, and the next pier starting at 1.6.
    box(name + std::to_string(i++), at, o.a, y0, y0 + height);
    box(name + "Lintel" + std::to_string(i), o.a, o.b, y0 + kDoorHeight, y0 + height);
    at = o.b;
  }
  // Without openings this is the whole wall.
  box(name + std::to_string(i), at, a1, y0, y0 + height);
}

// The lamp object itself gets no position; its parts carry the full coordinates. A lamp that is
// not working has dead glass and no light.
Obj* CeilingLamp(LevelBuilder& b, Obj* parent, const std::string& name, Vec3 at, bool working) {
  Obj* lamp = parent->Add(name);
  b.Part(lamp, "Rose", at + Vec3(0, 0.04f, 0), {0.12f, 0.03f, 0.12f}, "Brass", false, "Cylinder");
  b.Part(lamp, "Globe", at - Vec3(0, 0.06f, 0), {0.3f, 0.2f, 0.3f}, working ? "LampGlass" : "DeadGlass", false, "Sphere");
  if (working) b.PointLight(lamp, "Light", at - Vec3(0, 0.2f, 0), {1.0f, 0.68f, 0.4f}, 0.6f, 5.0f);
  return lamp;
}

// Takes floors 1 to kLevels - 1. The corridor's sight cell reaches to |z| 1.4, exactly where the
// room cells begin, so each room portal lies on the shared face.
void BuildGuestFloor(LevelBuilder& b, Obj* root, Obj* emergency, int floor, Markers& m) {
  const float y = FloorY(floor);
  // The corridor with its walls' thickness, end wall to end wall: doorways lie on its faces.
  m.sightCells.push_back({CorridorCell(floor), {-kWall, y, -kRoomFace}, {kLength + kWall, y + kClear, kRoomFace}});
  Obj* f = root->Add("Floor" + std::to_string(floor));
  Obj* shell = f->Add("Shell");
  for (int k = 0; k < kRoomsPerSide; ++k) {
    // The outer bays reach 0.2 further so that the slabs also lie under the end walls: bay 0 spans
    // -0.2 to 4.
    const float x0 = k == 0 ? -kWall : static_cast<float>(k) * kBay;
    const float x1 = k == kRoomsPerSide - 1 ? kLength + kWall : static_cast<float>(k + 1) * kBay;
    Slab(b, shell, "Corridor" + std::to_string(k), x0, x1, -kRoomFace, kRoomFace, y, "Carpet");
    Slab(b, shell, "RoomFloorN" + std::to_string(k), x0, x1, kRoomFace, kFacade + kWall, y, "WoodFloor");
    Slab(b, shell, "RoomFloorS" + std::to_string(k), x0, x1, -kFacade - kWall, -kRoomFace, y, "WoodFloor");
    Wall(b, shell, "FacadeN" + std::to_string(k), {x0, kFacade + kWall * 0.5f}, {x1, kFacade + kWall * 0.5f}, kWall, y,
         kClear, "WallpaperRoom");
    Wall(b, shell, "FacadeS" + std::to_string(k), {x0, -kFacade - kWall * 0.5f}, {x1, -kFacade - kWall * 0.5f}, kWall, y,
         kClear, "WallpaperRoom");
    if (k > 0) {
      const float px = static_cast<float>(k) * kBay;
      // The 0.16 thickness is what Room's 0.08 and 0.16 allowances stand for; change them
      // together.
      Wall(b, shell, "PartitionN" + std::to_string(k), {px, kRoomFace}, {px, kFacade}, 0.16f, y, kClear, "WallpaperRoom");
      Wall(b, shell, "PartitionS" + std::to_string(k), {px, -kFacade}, {px, -kRoomFace}, 0.16f, y, kClear, "WallpaperRoom");
    }
  }
  // Corridor walls with the room doors; the wainscot runs along the corridor face between them.
  for (int side = 0; side < 2; ++side) {
    std::vector<Opening> openings;
    for (int k = 0; k < kRoomsPerSide; ++k) {
      const float x0 = static_cast<float>(k) * kBay;
      // South doors are measured from the bay's east edge, as RoomPoint does: bay 0 has its door
      // at 0.6 to 1.6 on the north side and 2.4 to 3.4 on the south.
      openings.push_back(side == 0 ? Opening{x0 + kDoorLx, x0 + kDoorLx + kDoorWidth}
                                   : Opening{x0 + kBay - kDoorLx - kDoorWidth, x0 + kBay - kDoorLx});
    }
    const float zc = (side == 0 ? 1.0f : -1.0f) * (kCorridor + kWall * 0.5f);
    const std::string n = side == 0 ? "CorridorWallN" : "CorridorWallS";
    Wall(b, shell, n, {0, zc}, {kLength, zc}, kWall, y, kClear, "Wallpaper", openings);
    const float face = (side == 0 ? 1.0f : -1.0f) * kCorridor, out = side == 0 ? -0.03f : 0.03f;
    float at = 0;
    int i = 0;
    // A zero-width opening at the corridor's end makes the loop below emit the last stretch, 17.6
    // to 20 on the north side. It is added after Wall has used the list.
    openings.push_back({kLength, kLength});
    for (const Opening& o : openings) {
      if (o.a - at > 0.05f)
        b.Box(shell, n + "Wainscot" + std::to_string(i++), {at, y, std::min(face, face + out)},
              {o.a, y + 0.95f, std::max(face, face + out)}, "Wainscot", false);
      at = o.b;
    }
  }
  // End walls: room bands, and the corridor ends with the stairwell doors.
  for (float xc : {-kWall * 0.5f, kLength + kWall * 0.5f}) {
    const std::string n = xc < 0 ? "WestWall" : "EastWall";
    Wall(b, shell, n + "RoomsN", {xc, kRoomFace}, {xc, kFacade + kWall}, kWall, y, kClear, "WallpaperRoom");
    Wall(b, shell, n + "RoomsS", {xc, -kFacade - kWall}, {xc, -kRoomFace}, kWall, y, kClear, "WallpaperRoom");
    // This wall runs along z, so the opening is centred on the corridor's axis, z -0.5 to 0.5.
    Wall(b, shell, n + "Corridor", {xc, -kRoomFace}, {xc, kRoomFace}, kWall, y, kClear, "Wallpaper",
         {{-kDoorWidth * 0.5f, kDoorWidth * 0.5f}});
  }

  Obj* rooms = f->Add("Rooms");
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k < kRoomsPerSide; ++k) Room(b, rooms, {floor, side, k}, m);

  Obj* corridor = f->Add("Corridor");
  // Gives bays 4, 2, 0 and 3 on floors 1 to 4, so the dark spot moves from floor to floor.
  const int dead = (floor * 3 + 1) % kRoomsPerSide;  // one lamp out on every floor
  for (int k = 0; k < kRoomsPerSide; ++k) {
    const float cx = static_cast<float>(k) * kBay + kBay * 0.5f;
    CeilingLamp(b, corridor, "CeilingLamp" + std::to_string(k), {cx, y + kClear - 0.1f, 0}, k != dead);
    m.patrol.push_back({floor, {cx, y, 0}});
    // Paintings hang between the doors, clear of the number plates.
    const bool storm = (k + floor) % 2 == 0;
    // The centre is half the painting's depth off the wall face, so its back is flush with the
    // wall. The two sides always show different motifs.
    b.Part(corridor, "PaintingN" + std::to_string(k), {static_cast<float>(k) * kBay + 3.2f, y + 1.7f, kCorridor - 0.015f},
           {0.6f, 0.75f, 0.03f}, storm ? "PaintingStorm" : "PaintingMoor", false);
    b.Part(corridor, "PaintingS" + std::to_string(k), {static_cast<float>(k) * kBay + 0.9f, y + 1.7f, -kCorridor + 0.015f},
           {0.6f, 0.75f, 0.03f}, storm ? "PaintingMoor" : "PaintingStorm", false, "Box", 180);
  }
  m.coins.push_back({floor, {8.3f, y, 0.7f}});
  m.coins.push_back({floor, {15.7f, y, -0.7f}});
  // Exit signs over both stairwell doors, and the red night lights beside them.
  for (int end = 0; end < 2; ++end) {
    // The 12 mm gap keeps the flat sign off the wall's own surface, where the two would flicker.
    // At y + 2.3 to 2.5 it sits on the lintel above the 2.1 opening.
    const float x = end == 0 ? 0.012f : kLength - 0.012f;
    const Vec3 inward{end == 0 ? 1.0f : -1.0f, 0, 0};
    b.Part(corridor, end == 0 ? "ExitSignWest" : "ExitSignEast", {x, y + 2.4f, 0}, {0.4f, 0.2f, 1}, "ExitSign", false,
           "Quad", FacingYaw(inward));
    Obj* e = emergency->Add("Emergency" + std::to_string(floor) + (end == 0 ? "West" : "East"));
    const Vec3 at{end == 0 ? 0.12f : kLength - 0.12f, y + 2.9f, 0.85f};
    b.Part(e, "Lens", at, {0.18f, 0.1f, 0.1f}, "EmergencyGlass", false);
    // Moved 0.3 towards the corridor's middle, so the light sits clear of its lens and the wall.
    b.PointLight(e, "Light", at + inward * 0.3f, {1.0f, 0.16f, 0.1f}, 0.7f, 4.5f);
  }
}

// The top is 14.4 + 3.4 + 0.2 = 18.0; with slabs 0.2 thick the underside is at 17.8, the top
// floor's ceiling. The empty finish makes each slab a single box.
void BuildRoof(LevelBuilder& b, Obj* root) {
  Obj* roof = root->Add("Roof");
  const float y = FloorY(kLevels - 1) + kClear + 0.2f;
  for (int k = 0; k < kRoomsPerSide; ++k) {
    const float x0 = k == 0 ? -kWall : static_cast<float>(k) * kBay;
    const float x1 = k == kRoomsPerSide - 1 ? kLength + kWall : static_cast<float>(k + 1) * kBay;
    Slab(b, roof, "Corridor" + std::to_string(k), x0, x1, -kRoomFace, kRoomFace, y, "");
    Slab(b, roof, "RoomsN" + std::to_string(k), x0, x1, kRoomFace, kFacade + kWall, y, "");
    Slab(b, roof, "RoomsS" + std::to_string(k), x0, x1, -kFacade - kWall, -kRoomFace, y, "");
  }
}

}  // namespace genhotel::hotel

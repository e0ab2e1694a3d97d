/*
 * Builds the ground storey as boxes, props and lights: a lobby up to x 16 and a closed-off back
 * hall beyond it. BuildGroundFloor lays the shell first and then furnishes both rooms, working in
 * world coordinates with the floor at y 0. Geometry goes into the object tree, while sight cells,
 * day-only names, the spawn, zones, patrol points and coins go to the shared Markers.
 * BuildStairwell fills the same Markers, and the two have to agree on cell names and on where the
 * stair doors sit.
 */
#include "tools/genhotel/hotel.h"

#include "tools/genhotel/props.h"

namespace genhotel::hotel {

using dw::Vec2;
using dw::Vec3;

namespace {

// Has to stay equal to 4 * kBay: the lobby floor and north wall are laid in four bays, while the
// back wall and what hangs on it are placed from this value.
constexpr float kBackWall = 16.0f;  // lobby x 0..16; the staff-only back hall x 16.2..20 lies behind it

// Puts two panes at each x, on the room side of the facade at z. The night pane fills 0.005 to
// 0.035 from the wall face and the day pane 0.035 to 0.045, so while the day object is shown its
// pane covers the night one.
void Windows(LevelBuilder& b, Obj* night, Obj* day, const std::string& name, float z, const std::vector<float>& xs) {
  const float inward = z > 0 ? -1.0f : 1.0f;
  int i = 0;
  for (float x : xs) {
    const std::string n = name + std::to_string(i++);
    b.Part(night, n, {x, 1.7f, z + inward * 0.02f}, {1.2f, 2.2f, 0.03f}, "Window", false);
    b.Part(day, n, {x, 1.7f, z + inward * 0.04f}, {1.2f, 2.2f, 0.01f}, "DayWindow", false);
  }
}

// `at` is the foot of the pillar on the floor. The capital is 0.24 high and centred 0.12 below
// kClear, so its top meets the ceiling height exactly.
void Pillar(LevelBuilder& b, Obj* parent, const std::string& name, Vec3 at) {
  Obj* p = parent->Add(name);
  b.Part(p, "Shaft", at + Vec3(0, kClear * 0.5f, 0), {0.5f, kClear, 0.5f}, "Marble", true, "Cylinder");
  b.Part(p, "Plinth", at + Vec3(0, 0.1f, 0), {0.66f, 0.2f, 0.66f}, "DarkWood", false);
  b.Part(p, "Capital", at + Vec3(0, kClear - 0.12f, 0), {0.66f, 0.24f, 0.66f}, "DarkWood", false);
}

void SittingArea(LevelBuilder& b, Obj* lobby, const std::string& name, Vec3 c) {
  Obj* area = lobby->Add(name);
  b.Part(area, "Rug", c + Vec3(0, 0.006f, 0), {3.2f, 0.012f, 2.4f}, "Rug", false);
  b.Part(area, "Table", c + Vec3(0, 0.22f, 0), {1.0f, 0.44f, 0.6f}, "Mahogany", true);
  const std::string chair = std::string(kPropsFolder) + "Armchair";
  b.Place(area, "ArmchairWest", chair, c + Vec3(-1.2f, 0, 0), FacingYaw({1, 0, 0}));
  b.Place(area, "ArmchairEast", chair, c + Vec3(1.2f, 0, 0), FacingYaw({-1, 0, 0}));
  b.Place(area, "ArmchairNorth", chair, c + Vec3(-0.3f, 0, 0.95f), FacingYaw({0, 0, -1}));
  b.Place(area, "ArmchairSouth", chair, c + Vec3(0.3f, 0, -0.95f), FacingYaw({0, 0, 1}));
}

}  // namespace

void BuildGroundFloor(LevelBuilder& b, Obj* root, Obj* emergency, Markers& m) {
  Obj* g = root->Add("Floor0");
  // The lobby and the back hall behind its solid back wall; the stairwell doors lie on their end faces.
  m.sightCells.push_back({CorridorCell(0), {-kWall, 0, -kFacade}, {kBackWall, kClear, kFacade}});
  // BuildStairwell places its portals at x -kWall and kLength + kWall, the outer ends of these two
  // cells. It also refers to this cell by the literal "BackHall", so a new name has to go in both
  // places.
  m.sightCells.push_back({"BackHall", {kBackWall + kWall, 0, -kFacade}, {kLength + kWall, kClear, kFacade}});
  Obj* shell = g->Add("Shell");
  // Floors: marble tiles in the lobby in 4 m bays (each lit by its own nearest lamps), concrete behind.
  const float zs[4] = {-kFacade - kWall, -2.2f, 2.2f, kFacade + kWall};
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < 3; ++j)
      Slab(b, shell, "LobbyFloor" + std::to_string(k) + std::to_string(j), k == 0 ? -kWall : static_cast<float>(k) * kBay,
           static_cast<float>(k + 1) * kBay, zs[j], zs[j + 1], 0, "LobbyTiles");
  Slab(b, shell, "BackHallFloorS", kBackWall, kLength + kWall, -kFacade - kWall, 0, 0, "Concrete");
  Slab(b, shell, "BackHallFloorN", kBackWall, kLength + kWall, 0, kFacade + kWall, 0, "Concrete");

  // Facades: the front (south) has the entrance doors at x 7..9.
  const float fs = -kFacade - kWall * 0.5f, fn = kFacade + kWall * 0.5f;
  // fs and fn are wall centre lines, half a thickness outside the facade, which leaves the inner
  // faces flush with -kFacade and kFacade. The gap from x 7 to 9 is closed by the lintel above 2.6
  // and the door box below it.
  Wall(b, shell, "FrontWallW", {-kWall, fs}, {7.0f, fs}, kWall, 0, kClear, "Wallpaper");
  b.Box(shell, "EntranceLintel", {7.0f, 2.6f, -kFacade - kWall}, {9.0f, kClear, -kFacade}, "Wallpaper");
  Wall(b, shell, "FrontWallE", {9.0f, fs}, {kBackWall, fs}, kWall, 0, kClear, "Wallpaper");
  Wall(b, shell, "BackHallSouthWall", {kBackWall, fs}, {kLength + kWall, fs}, kWall, 0, kClear, "Concrete");
  for (int k = 0; k < 4; ++k)
    Wall(b, shell, "NorthWall" + std::to_string(k), {k == 0 ? -kWall : static_cast<float>(k) * kBay, fn},
         {static_cast<float>(k + 1) * kBay, fn}, kWall, 0, kClear, "Wallpaper");
  Wall(b, shell, "BackHallNorthWall", {kBackWall, fn}, {kLength + kWall, fn}, kWall, 0, kClear, "Concrete");
  // Centred on z 0 and shared by both stair walls. BuildStairwell derives its hinges and portals
  // from the same half kDoorWidth, so a hole moved here would no longer line up with its door.
  const std::vector<Opening> stairDoor = {{-kDoorWidth * 0.5f, kDoorWidth * 0.5f}};
  Wall(b, shell, "WestWallS", {-kWall * 0.5f, -kFacade - kWall}, {-kWall * 0.5f, -kRoomFace}, kWall, 0, kClear, "Wallpaper");
  Wall(b, shell, "WestWall", {-kWall * 0.5f, -kRoomFace}, {-kWall * 0.5f, kRoomFace}, kWall, 0, kClear, "Wallpaper", stairDoor);
  Wall(b, shell, "WestWallN", {-kWall * 0.5f, kRoomFace}, {-kWall * 0.5f, kFacade + kWall}, kWall, 0, kClear, "Wallpaper");
  // The lobby's back wall has no way through: the back hall is reached from the service stairs.
  Wall(b, shell, "LobbyBackWallS", {kBackWall + 0.1f, -kFacade}, {kBackWall + 0.1f, 0}, kWall, 0, kClear, "Wallpaper");
  // The 0.1 is half the wall's 0.2 thickness, so both halves fill x 16.0 to 16.2 and the lobby
  // face lands on kBackWall.
  Wall(b, shell, "LobbyBackWallN", {kBackWall + 0.1f, 0}, {kBackWall + 0.1f, kFacade}, kWall, 0, kClear, "Wallpaper");
  Wall(b, shell, "BackHallEastWall", {kLength + kWall * 0.5f, -kFacade}, {kLength + kWall * 0.5f, kFacade}, kWall, 0,
       kClear, "Concrete", stairDoor);

  Obj* lobby = g->Add("Lobby");
  Obj* day = root->Add("LobbyDaylight");
  m.dayOnly.push_back(day->name);
  Windows(b, lobby, day, "FrontWindow", -kFacade, {2.2f, 5.0f, 11.0f, 13.8f});
  Windows(b, lobby, day, "NorthWindow", kFacade, {2.2f, 5.0f, 8.0f, 11.0f});
  Obj* entrance = lobby->Add("Entrance");
  b.Box(entrance, "Doors", {7.0f, 0, -kFacade - 0.14f}, {9.0f, 2.6f, -kFacade - 0.06f}, "DoorWood");
  b.Part(entrance, "GlassWest", {7.5f, 1.55f, -kFacade - 0.05f}, {0.6f, 1.2f, 0.01f}, "Window", false);
  b.Part(entrance, "GlassEast", {8.5f, 1.55f, -kFacade - 0.05f}, {0.6f, 1.2f, 0.01f}, "Window", false);
  b.Part(entrance, "HandleWest", {7.9f, 1.05f, -kFacade - 0.03f}, {0.04f, 0.5f, 0.04f}, "Brass", false, "Cylinder");
  b.Part(entrance, "HandleEast", {8.1f, 1.05f, -kFacade - 0.03f}, {0.04f, 0.5f, 0.04f}, "Brass", false, "Cylinder");
  b.Part(entrance, "Mat", {8.0f, 0.006f, -kFacade + 0.8f}, {2.2f, 0.012f, 1.2f}, "Rug", false);

  for (float x : {kBay, 2 * kBay, 3 * kBay})
    for (float z : {-kCorridor - 0.1f, kCorridor + 0.1f}) Pillar(b, lobby, "Pillar", {x, 0, z});
  SittingArea(b, lobby, "SittingSouth", {3.4f, 0, -4.3f});
  SittingArea(b, lobby, "SittingNorth", {3.4f, 0, 4.3f});
  for (const Vec3& p : {Vec3(0.55f, 0, -5.85f), Vec3(0.55f, 0, 5.85f), Vec3(6.3f, 0, -5.85f), Vec3(9.7f, 0, -5.85f)})
    b.Place(lobby, "Plant", std::string(kPropsFolder) + "PottedPlant", p, 0);

  // Reception along the back wall: the desk faces the entrance side, keys hang behind it.
  b.Place(lobby, "ReceptionDesk", std::string(kPropsFolder) + "ReceptionDesk", {13.6f, 0, 0}, FacingYaw({-1, 0, 0}));
  Obj* keys = lobby->Add("KeyBoard");
  b.Part(keys, "Board", {kBackWall - 0.02f, 1.6f, 0}, {0.04f, 1.0f, 2.2f}, "DarkWood", false);
  // Rows run down from y 1.9 to 1.3 and columns from z -0.8 to 0.8, which keeps the hooks inside
  // the 1.0 by 2.2 board.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c)
      b.Part(keys, "Hook", {kBackWall - 0.05f, 1.9f - 0.2f * static_cast<float>(r), -0.8f + 0.4f * static_cast<float>(c)},
             {0.03f, 0.07f, 0.03f}, "Brass", false);
  b.Part(lobby, "StaffDoor", {kBackWall - 0.03f, 1.05f, -4.0f}, {0.05f, 2.1f, 1.0f}, "DoorWood", false);
  b.Part(lobby, "Painting", {kBackWall - 0.02f, 1.8f, 4.0f}, {0.03f, 0.9f, 0.72f}, "PaintingMoor", false, "Box", 90);
  b.Part(lobby, "StairsPlaque", {0.012f, 1.6f, 0.9f}, {0.3f, 0.15f, 1}, "PlaqueStairs", false, "Quad", FacingYaw({1, 0, 0}));

  // Light: pillar sconces always; two chandeliers by day; red night lights over the doors.
  Obj* sconces = lobby->Add("Sconces");
  int s = 0;
  for (float x : {kBay, 3 * kBay})
    for (float z : {-1.0f, 1.0f}) {
      // z is just the side's sign here. The shade hangs 0.3 outwards from the pillar axis, past
      // the shaft's 0.25 radius, and the light sits 0.15 further out, clear of the shade.
      const Vec3 at{x, 2.3f, (kCorridor + 0.1f) * z + 0.3f * z};
      b.Part(sconces, "Shade" + std::to_string(s), at, {0.16f, 0.22f, 0.12f}, "LampShade", false);
      b.PointLight(sconces, "Light" + std::to_string(s++), at + Vec3(0, 0, 0.15f * z), {1.0f, 0.7f, 0.42f}, 0.65f, 6.0f);
    }
  Obj* chandelier = root->Add("LobbyChandelier");
  m.dayOnly.push_back(chandelier->name);
  for (float x : {5.5f, 10.5f}) {
    b.Part(chandelier, "Chain", {x, 3.2f, 0}, {0.03f, 0.4f, 0.03f}, "Brass", false, "Cylinder");
    b.Part(chandelier, "Crown", {x, 2.85f, 0}, {0.9f, 0.35f, 0.9f}, "Crystal", false, "Sphere");
    b.PointLight(chandelier, "Light", {x, 2.5f, 0}, {1.0f, 0.86f, 0.66f}, 1.6f, 11.0f);
  }
  for (const Vec3& at : {Vec3(0.12f, 2.9f, -0.85f), Vec3(8.0f, 2.9f, -kFacade + 0.12f), Vec3(kLength - 0.12f, 2.9f, 0.85f),
                         Vec3(18.1f, 2.9f, kFacade - 0.12f)}) {
    // The name takes the whole metres of x: 8.0 gives Emergency0_8 and 18.1 gives Emergency0_18.
    // Two lamps within the same metre would get equal names.
    Obj* e = emergency->Add("Emergency0_" + std::to_string(static_cast<int>(at.x)));
    b.Part(e, "Lens", at, {0.18f, 0.1f, 0.18f}, "EmergencyGlass", false);
    b.PointLight(e, "Light", at + Vec3(0, -0.3f, 0), {1.0f, 0.16f, 0.1f}, 0.7f, 4.5f);
  }

  // Back hall: crates and shelves, one bare bulb, the back exit under its sign.
  Obj* back = g->Add("BackHall");
  b.Part(back, "Shelf", {18.1f, 1.0f, -6.05f}, {2.6f, 2.0f, 0.6f}, "DarkWood", true);
  // The turns are 0, 11 and 22 degrees. At 0.75 spacing the last two crates reach about 0.35 and
  // 0.39 from their centres along x, barely clear of each other, so a tighter step or a larger
  // turn could make them overlap.
  for (int i = 0; i < 3; ++i)
    b.Part(back, "Crate", {16.9f + 0.75f * static_cast<float>(i), 0.3f, -4.9f}, {0.6f, 0.6f, 0.6f}, "Plank", true, "Box",
           static_cast<float>(i) * 11.0f);
  b.Part(back, "CrateTop", {17.3f, 0.9f, -4.9f}, {0.6f, 0.6f, 0.6f}, "Plank", true, "Box", 20);
  CeilingLamp(b, back, "Bulb", {18.1f, kClear - 0.1f, 0}, true);
  // BackHallNorthWall is solid behind this door; the win box set below covers z 4.8 to 6.3 in
  // front of it.
  b.Part(back, "BackExitDoor", {18.1f, 1.05f, kFacade - 0.03f}, {1.0f, 2.1f, 0.05f}, "DoorWood", false);
  b.Part(back, "BackExitBar", {18.1f, 1.0f, kFacade - 0.08f}, {0.8f, 0.05f, 0.05f}, "IronBlack", false);
  b.Part(back, "ExitSign", {18.1f, 2.4f, kFacade - 0.012f}, {0.4f, 0.2f, 1}, "ExitSign", false, "Quad", 180);

  m.spawn = {8.0f, 0, -4.6f};
  m.spawnYaw = -35;  // into the hall past the pillars, towards the start zone
  m.startCenter = {1.3f, 1.0f, 0};
  m.startSize = {2.2f, 2.0f, 2.6f};
  m.winCenter = {18.1f, 1.0f, 5.55f};
  m.winSize = {2.6f, 2.0f, 1.5f};
  // The leading 0 is the storey index. Six points are in the lobby and two in the back hall, which
  // have no direct link on this storey; BuildStairwell adds its landing points to the same list.
  for (const Vec3& p : {Vec3(6.0f, 0, -3.0f), Vec3(6.0f, 0, 3.0f), Vec3(10.0f, 0, 0), Vec3(11.5f, 0, -4.5f),
                        Vec3(11.5f, 0, 4.5f), Vec3(2.0f, 0, 0), Vec3(18.1f, 0, -2.5f), Vec3(18.1f, 0, 3.0f)})
    m.patrol.push_back({0, p});
  for (const Vec3& p : {Vec3(1.3f, 0, 5.6f), Vec3(15.0f, 0, 0.4f), Vec3(9.6f, 0, 5.8f), Vec3(0.9f, 0, -5.0f),
                        Vec3(17.0f, 0, -3.6f), Vec3(19.4f, 0, 4.4f)})
    m.coins.push_back({0, p});
}

}  // namespace genhotel::hotel

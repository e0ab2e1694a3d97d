/*
 * Lays out the lobby under the caller's root in three groups, Shell, Hall and Lights, and returns
 * a JSON object with the places and settings the level needs beside its geometry. Positions are
 * plain hall coordinates, since the groups stay at the origin. The door, board, spawn point and
 * exit zone share kDoorX, so moving the door moves them together. Furniture with its own template
 * is placed by path, while the rest is built from parts on the spot.
 */
#include "tools/genhotel/lobby_scene.h"

#include <cmath>

#include "tools/genhotel/hotel.h"
#include "tools/genhotel/json_out.h"
#include "tools/genhotel/props.h"

namespace genhotel {

using dw::Vec3;
using hotel::Opening;
using hotel::Slab;
using hotel::Wall;

namespace {

// The ranges are the inner faces; walls of thickness kT stand outside them, so furniture can be
// measured from 0.
constexpr float kW = 14.0f, kD = 10.0f, kH = 3.8f, kT = 0.2f;  // hall x 0..14, z 0..10
constexpr float kDoorX = 7.0f;                                  // street door in the south wall

}  // namespace

nlohmann::json BuildLobbyScene(LevelBuilder& b, Obj& root) {
  root.name = "LobbyBuilding";
  Obj* shell = root.Add("Shell");
  // A grid of 3.5 m by 5 m slabs whose outer edges reach kT further, under the walls: the first
  // spans x -0.2..3.5 and z -0.2..5.
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 2; ++k)
      Slab(b, shell, "Floor" + std::to_string(i) + std::to_string(k), i == 0 ? -kT : 3.5f * static_cast<float>(i),
           i == 3 ? kW + kT : 3.5f * static_cast<float>(i + 1), k == 0 ? -kT : kD * 0.5f, k == 0 ? kD * 0.5f : kD + kT, 0,
           "LobbyTiles");
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 2; ++k)
      Slab(b, shell, "Ceiling" + std::to_string(i) + std::to_string(k), i == 0 ? -kT : 3.5f * static_cast<float>(i),
           i == 3 ? kW + kT : 3.5f * static_cast<float>(i + 1), k == 0 ? -kT : kD * 0.5f, k == 0 ? kD * 0.5f : kD + kT,
           kH + 0.2f, "");
  // The centre line at z = -0.1 puts the inner face at z = 0. South and north walls run past the
  // corners by kT, so west and east need only 0..kD. The opening, x 6.4..7.6, must match
  // StreetDoor below.
  Wall(b, shell, "SouthWall", {-kT, -kT * 0.5f}, {kW + kT, -kT * 0.5f}, kT, 0, kH, "Wallpaper",
       {{kDoorX - 0.6f, kDoorX + 0.6f}});
  Wall(b, shell, "NorthWall", {-kT, kD + kT * 0.5f}, {kW + kT, kD + kT * 0.5f}, kT, 0, kH, "Wallpaper");
  Wall(b, shell, "WestWall", {-kT * 0.5f, 0}, {-kT * 0.5f, kD}, kT, 0, kH, "Wallpaper");
  Wall(b, shell, "EastWall", {kW + kT * 0.5f, 0}, {kW + kT * 0.5f, kD}, kT, 0, kH, "Wallpaper");
  // Panels stand 3 cm out from the north wall's inner face.
  for (int i = 0; i < 4; ++i) {
    const float x0 = 3.5f * static_cast<float>(i), x1 = x0 + 3.5f;
    b.Box(shell, "WainscotN" + std::to_string(i), {x0, 0, kD - 0.03f}, {x1, 0.95f, kD}, "Wainscot", false);
  }

  Obj* hall = root.Add("Hall");
  // Street door: a closed double leaf in the opening, with glass and the evening outside.
  b.Box(hall, "StreetDoor", {kDoorX - 0.6f, 0, -0.14f}, {kDoorX + 0.6f, hotel::kDoorHeight, -0.06f}, "DoorWood");
  // Half a centimetre in front of the leaf, whose inner face is at z = -0.06, so the two surfaces
  // do not coincide.
  b.Part(hall, "StreetDoorGlass", {kDoorX, 1.5f, -0.05f}, {0.8f, 1.0f, 0.01f}, "EveningWindow", false);
  // Thin panels hung 5 mm in front of the wall, which has no openings cut for them.
  for (float x : {2.0f, 4.5f, 9.5f, 12.0f})
    b.Part(hall, "Window", {x, 1.8f, 0.02f}, {1.3f, 2.3f, 0.03f}, "EveningWindow", false);
  // The sconce loop further down repeats these pillar positions; change both together.
  for (float x : {3.5f, 10.5f})
    for (float z : {3.5f, 7.0f}) {
      Obj* p = hall->Add("Pillar");
      b.Part(p, "Shaft", {x, kH * 0.5f, z}, {0.5f, kH, 0.5f}, "Marble", true, "Cylinder");
      b.Part(p, "Plinth", {x, 0.1f, z}, {0.66f, 0.2f, 0.66f}, "DarkWood", false);
      b.Part(p, "Capital", {x, kH - 0.12f, z}, {0.66f, 0.24f, 0.66f}, "DarkWood", false);
    }
  b.Place(hall, "ReceptionDesk", std::string(kPropsFolder) + "ReceptionDesk", {12.4f, 0, 6.5f}, FacingYaw({-1, 0, 0}));
  b.Part(hall, "KeyBoard", {kW - 0.02f, 1.6f, 6.5f}, {0.04f, 1.0f, 2.0f}, "DarkWood", false);
  const std::string chair = std::string(kPropsFolder) + "Armchair";
  // Centred at half its thickness, so the rug lies on the floor at y = 0.
  b.Part(hall, "Rug", {2.6f, 0.006f, 5.2f}, {3.0f, 0.012f, 2.4f}, "Rug", false);
  b.Part(hall, "Table", {2.6f, 0.22f, 5.2f}, {1.0f, 0.44f, 0.6f}, "Mahogany", true);
  // Each chair is turned towards the table at (2.6, 5.2).
  b.Place(hall, "ArmchairWest", chair, {1.4f, 0, 5.2f}, FacingYaw({1, 0, 0}));
  b.Place(hall, "ArmchairNorth", chair, {2.6f, 0, 6.2f}, FacingYaw({0, 0, -1}));
  b.Place(hall, "ArmchairSouth", chair, {2.6f, 0, 4.2f}, FacingYaw({0, 0, 1}));
  for (const Vec3& p : {Vec3(0.5f, 0, 0.5f), Vec3(13.5f, 0, 0.5f), Vec3(0.5f, 0, 9.5f), Vec3(5.0f, 0, 9.5f), Vec3(9.0f, 0, 9.5f)})
    b.Place(hall, "Plant", std::string(kPropsFolder) + "PottedPlant", p, 0);

  // The selection board: a green baize panel in a brass frame, read looking north (+Z).
  const Vec3 board{kDoorX, 1.75f, kD - 0.04f};
  // The bars meet the baize edges exactly: its top is at 1.75 + 0.95 = 2.7 and the top bar covers
  // 2.7..2.8. They stand 3 cm proud of its face.
  Obj* frame = hall->Add("SelectionBoardFrame");
  b.Part(frame, "Baize", board, {3.2f, 1.9f, 0.04f}, "Baize", false);
  b.Part(frame, "Top", board + Vec3(0, 1.0f, -0.02f), {3.4f, 0.1f, 0.06f}, "Brass", false);
  b.Part(frame, "Bottom", board + Vec3(0, -1.0f, -0.02f), {3.4f, 0.1f, 0.06f}, "Brass", false);
  b.Part(frame, "Left", board + Vec3(-1.65f, 0, -0.02f), {0.1f, 2.1f, 0.06f}, "Brass", false);
  b.Part(frame, "Right", board + Vec3(1.65f, 0, -0.02f), {0.1f, 2.1f, 0.06f}, "Brass", false);
  b.PointLight(frame, "BoardLight", board + Vec3(0, 1.4f, -0.6f), {1.0f, 0.82f, 0.6f}, 0.9f, 4.0f);

  // Evening light: a chandelier over the hall, sconces on the pillars, the desk lamp.
  Obj* lights = root.Add("Lights");
  b.Part(lights, "Chandelier", {kW * 0.5f, kH - 0.6f, kD * 0.5f}, {1.0f, 0.4f, 1.0f}, "Crystal", false, "Sphere");
  b.PointLight(lights, "ChandelierLight", {kW * 0.5f, kH - 1.0f, kD * 0.5f}, {1.0f, 0.78f, 0.52f}, 1.2f, 10.0f);
  int s = 0;
  for (float x : {3.5f, 10.5f})
    for (float z : {3.5f, 7.0f}) {
      // The shaft's radius is 0.25, so a sconce 0.12 deep centred 0.3 away sinks 1 cm into it.
      const Vec3 at{x, 2.4f, z - 0.3f};
      b.Part(lights, "Sconce" + std::to_string(s), at, {0.16f, 0.22f, 0.12f}, "LampShade", false);
      // The light sits 0.2 m further out, clear of the shade. Only this line advances s, so a
      // sconce and its light share a number.
      b.PointLight(lights, "SconceLight" + std::to_string(s++), at - Vec3(0, 0, 0.2f), {1.0f, 0.66f, 0.38f}, 0.7f, 6.0f);
    }
  b.PointLight(lights, "DoorLight", {kDoorX, 3.0f, 0.8f}, {1.0f, 0.6f, 0.35f}, 0.7f, 5.0f);

  using nlohmann::json;
  json m;
  m["spawn"] = {{"position", J(Vec3(kDoorX, 0, 2.4f))}, {"yaw", 0}};
  // The doorman stands beside the door and faces the arriving guest (characters face +Z).
  const Vec3 doorman{kDoorX + 1.3f, 0, 0.9f}, spawn{kDoorX, 0, 2.4f};
  // No negation as in FacingYaw, since characters face +Z: atan2(-1.3, 1.5) is about -40.9
  // degrees. The local spawn must equal the position in the spawn marker.
  m["doormanSpot"] = {{"position", J(doorman)},
                      {"yaw", Round(glm::degrees(std::atan2(spawn.x - doorman.x, spawn.z - doorman.z)))}};
  // The marker lies 1 cm in front of the baize face and has the baize's width and height.
  m["selectionBoard"] = {{"position", J(board - Vec3(0, 0, 0.03f))}, {"yaw", 0}, {"size", J(dw::Vec2(3.2f, 1.9f))}};
  // Covers z 0.1..0.8 across the door's width, so the spawn point at z = 2.4 lies outside it.
  m["exitZone"] = {{"center", J(Vec3(kDoorX, 1.0f, 0.45f))}, {"size", J(Vec3(1.2f, 2.0f, 0.7f))}};
  m["navmesh"] = {{"agentRadius", 0.35}, {"agentHeight", 1.8}, {"agentMaxClimb", 0.3}, {"agentMaxSlope", 45}};
  m["environment"] = {{"ambientColor", {0.09, 0.07, 0.06}},
                      {"fog", true},
                      {"fogMode", "exponentialSquared"},
                      {"fogColor", {0.05, 0.035, 0.03}},
                      {"fogDensity", 0.03}};
  return m;
}

}  // namespace genhotel

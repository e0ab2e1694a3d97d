// What walls hide: cells reached through open doorways in view, each seen only through the
// doorways' edges; pieces across a wall, and everything from outside, stay drawn.
#include <gtest/gtest.h>

#include "engine/object/scene.h"
#include "engine/render/sight_zones.h"

namespace {

using dw::SightBox;
using dw::Vec3;
using dw::Vec4;

// Ground floor: a corridor along x with a room north of it (doorway x 1..2); a stairwell west of
// both floors, with a doorway onto each; the upper corridor 3.5 m up.
struct Building {
  // Declared before `sight`, because members are initialised in order and the next line asks this
  // scene for its system.
  dw::Scene scene{"sight"};
  dw::SightZones& sight = scene.System<dw::SightZones>();
  // The portal callbacks read these flags through `this`, so a Building must stay where it was
  // constructed: in a copy the callbacks would still read the original's flags.
  bool roomOpen = true, stairsOpen = true, upstairsOpen = true;
  int corridor, room, stairs, upstairs;
  Building() {
    // The corridor ends at z = 2 where the room begins, and at x = 0 where the stairwell ends.
    // Doorways have to lie on such shared planes.
    corridor = sight.AddCell({{0, 0, 0}, {10, 3, 2}});
    room = sight.AddCell({{0, 0, 2}, {4, 3, 6}});
    // 6.5 m tall, so its x = 0 face borders the lower corridor (y 0 to 3) as well as the upper one
    // (y 3.5 to 6.5).
    stairs = sight.AddCell({{-3, 0, 0}, {0, 6.5f, 2}});
    upstairs = sight.AddCell({{0, 3.5f, 0}, {10, 6.5f, 2}});
    // A doorway is a box with no thickness on one axis, here z from 2 to 2. The function passed
    // with it tells whether the door is open.
    EXPECT_TRUE(sight.AddPortal(corridor, room, {{1, 0, 2}, {2, 2, 2}}, [this] { return roomOpen; }));
    EXPECT_TRUE(sight.AddPortal(corridor, stairs, {{0, 0, 0.5f}, {0, 2, 1.5f}}, [this] { return stairsOpen; }));
    EXPECT_TRUE(sight.AddPortal(stairs, upstairs, {{0, 3.5f, 0.5f}, {0, 5.5f, 1.5f}}, [this] { return upstairsOpen; }));
  }
  // Starts a new camera on each call, so a flag or switch changed since the last call is taken
  // into account. `piece` is a bounding sphere: centre in xyz, radius in w.
  bool Hidden(const Vec3& eye, const Vec4& piece) {
    sight.BeginCamera(eye);
    return sight.Hides(piece);
  }
};

TEST(SightZones, CellsAreSeenThroughOpenDoorwaysInView) {
  struct Case {
    const char* what;
    Vec3 eye;
    Vec4 piece;
    bool roomOpen, stairsOpen;
    bool hidden;
  };
  const Vec3 hall{8, 1.6f, 1}, byTheDoor{1.5f, 1.6f, 1};
  // Two cases by numbers. From `hall` the sight line past the doorway edge (2, z 2) runs 6 m west
  // for each metre north: the sphere just inside the door is 0.21 m beyond it with radius 0.25, so
  // it shows, while the far corner is about 4 m beyond. From y = 5 on the stairs, the line under
  // the lintel (y 2 at x 0) falls 2 m per metre and meets the floor at x = 1, short of the piece
  // at x = 2.
  const Case cases[] = {
      {"same cell", hall, {5, 1, 1, 0.3f}, true, true, false},
      {"room behind a shut door", byTheDoor, {2, 1, 4, 0.4f}, false, true, true},
      {"room through its open door", byTheDoor, {2, 1, 4, 0.4f}, true, true, false},
      {"just inside the open door, from afar", hall, {1.5f, 1, 2.3f, 0.25f}, true, true, false},
      {"room corner the doorway does not show", hall, {3.8f, 1, 5.8f, 0.15f}, true, true, true},
      {"wall between corridor and shut room", byTheDoor, {3, 1.5f, 2, 0.3f}, false, true, false},
      {"outside every cell, seen from inside", hall, {5, 1, -3, 0.5f}, true, true, true},
      {"camera outside every cell", {5, 1.6f, -3}, {2, 1, 4, 0.4f}, false, false, false},
      {"stairwell through its door", byTheDoor, {-1.5f, 1, 1, 0.3f}, true, true, false},
      {"stairwell behind its shut door", byTheDoor, {-1.5f, 1, 1, 0.3f}, true, false, true},
      {"upper corridor: its doorway faces away from this one", hall, {2, 5, 1, 0.3f}, true, true, true},
      {"upper corridor from the stairs", {-1.5f, 5, 1}, {2, 5, 1, 0.3f}, true, true, false},
      {"lower corridor from the stairs", {-1.5f, 1.6f, 1}, {2, 1, 1, 0.3f}, true, true, false},
      {"lower corridor from high on the stairs, over the doorway", {-1.5f, 5, 1}, {2, 1, 1, 0.3f}, true, true, true},
      {"room two doorways away, from the stairs", {-2.8f, 1.6f, 0.1f}, {1.3f, 1, 2.2f, 0.3f}, true, true, false},
      {"room two doorways away, out of line", {-2.8f, 1.6f, 1.9f}, {3.5f, 1, 5.5f, 0.2f}, true, true, true},
      {"standing in the doorway", {1.5f, 1.6f, 2}, {3.5f, 1, 5.5f, 0.2f}, true, true, false},
  };
  for (const Case& c : cases) {
    // A fresh building per case, since the flags and `enabled` are changed below.
    Building b;
    b.roomOpen = c.roomOpen;
    b.stairsOpen = c.stairsOpen;
    EXPECT_EQ(b.Hidden(c.eye, c.piece), c.hidden) << c.what;
    b.sight.enabled = false;
    EXPECT_FALSE(b.Hidden(c.eye, c.piece)) << c.what << " (hiding off)";
  }
}

TEST(SightZones, TheCameraFrustumNarrowsWhatADoorwayShows) {
  Building b;
  const Vec3 eye{1.5f, 1.6f, 1};
  const Vec4 bed{2, 1, 4, 0.4f};
  dw::ViewVolume lookingSouth;  // sees only z < 1.2
  // A plane is given as a normal and a point, with the normal toward the side that is kept. The
  // doorway at z = 2 is 0.8 m past it.
  lookingSouth.Add(Vec3(0, 0, -1), Vec3(0, 0, 1.2f));
  b.sight.BeginCamera(eye, lookingSouth);
  EXPECT_TRUE(b.sight.Hides(bed)) << "the open doorway is behind the camera";
  // With no view volume, only the eye and the doorways limit what is seen, so the same bed shows.
  b.sight.BeginCamera(eye);
  EXPECT_FALSE(b.sight.Hides(bed));
  b.roomOpen = false;
  b.sight.BeginCamera(eye);
  EXPECT_TRUE(b.sight.Hides(bed)) << "the door shut between frames";
}

// A light is left out only where its range reaches no cell in sight: then it lights no pixel.
TEST(SightZones, OnlyLightsOutOfReachOfEveryCellInSightAreLeftOut) {
  Building b;
  const Vec3 hall{8, 1.6f, 1}, roomLamp{2, 2.5f, 4.5f}, upstairsLamp{5, 6, 1};
  // With both doors shut, the corridor is the one cell in sight, and the lamp distances below are
  // measured to its box.
  b.roomOpen = false;
  b.stairsOpen = false;
  b.sight.BeginCamera(hall);
  EXPECT_FALSE(b.sight.MayLightWhatIsSeen(roomLamp, 2)) << "shut room, lamp 2.5 m from the corridor";
  EXPECT_TRUE(b.sight.MayLightWhatIsSeen(roomLamp, 3)) << "its light reaches the corridor wall (lights have no shadows)";
  EXPECT_FALSE(b.sight.MayLightWhatIsSeen(upstairsLamp, 2.5f)) << "upstairs, 3 m over the corridor's ceiling";
  b.roomOpen = true;
  b.sight.BeginCamera(hall);
  EXPECT_TRUE(b.sight.MayLightWhatIsSeen(roomLamp, 2)) << "the room is seen through its door";
  // The same lamp, range and shut door as in the first check, which now must pass because light
  // hiding is off.
  b.sight.hideLights = false;
  b.roomOpen = false;
  b.sight.BeginCamera(hall);
  EXPECT_TRUE(b.sight.MayLightWhatIsSeen(roomLamp, 2));
}

// A box belongs to the cells it overlaps or whose bounds its faces lie on, and no further.
TEST(SightZones, AWallBelongsToTheCellsItsFacesBound) {
  Building b;
  const auto cells = [&](Vec3 lo, Vec3 hi) { return b.sight.CellsTouching(lo, hi); };
  // CellsTouching answers with one bit per cell, at the position of the index AddCell returned.
  const std::uint64_t corridor = 1u << b.corridor, room = 1u << b.room, upstairs = 1u << b.upstairs;
  // The box touches the room's plane z = 2, but starts at x = 4.4 while the room ends at x = 4.
  EXPECT_EQ(cells({4.4f, 0, 1.9f}, {8, 3, 2}), corridor) << "corridor wall east of the room, inside the corridor";
  EXPECT_EQ(cells({1, 0, 1.8f}, {2, 3, 2}), corridor | room) << "wall face on the room's bounds";
  EXPECT_EQ(cells({2, 0.5f, 3}, {3, 1, 4}), room) << "bed";
  EXPECT_EQ(cells({5, 3, 0}, {9, 3.5f, 2}), corridor | upstairs) << "slab between the corridors";
  EXPECT_EQ(cells({5, 0, 7}, {6, 3, 8}), 0u) << "outside";
}

TEST(SightZones, MalformedCellsAndPortalsAreRefused) {
  dw::Scene scene{"sight"};
  auto& sight = scene.System<dw::SightZones>();
  const int a = sight.AddCell({{0, 0, 0}, {4, 3, 2}});
  const int b = sight.AddCell({{0, 0, 2}, {4, 3, 6}});
  EXPECT_EQ(sight.AddCell({{0, 0, 0}, {4, 0, 2}}), -1) << "empty box";
  EXPECT_FALSE(sight.AddPortal(a, b, {{1, 0, 1.5f}, {2, 2, 2}})) << "not flat";
  // Flat, but at z = 1, in the middle of cell `a` and not on the z = 2 plane between the two.
  EXPECT_FALSE(sight.AddPortal(a, b, {{1, 0, 1}, {2, 2, 1}})) << "both cells on one side";
  EXPECT_FALSE(sight.AddPortal(a, a, {{1, 0, 2}, {2, 2, 2}})) << "one cell";
  EXPECT_FALSE(sight.AddPortal(a, 7, {{1, 0, 2}, {2, 2, 2}})) << "no such cell";
  EXPECT_TRUE(sight.AddPortal(a, b, {{1, 0, 2}, {2, 2, 2}}));
  // Fills the remaining places with identical boxes: cells may overlap, and only the count stops
  // the next one.
  for (int i = sight.CellCount(); i < dw::SightZones::kMaxCells; ++i) EXPECT_GE(sight.AddCell({{0, 10, 0}, {1, 11, 1}}), 0);
  EXPECT_EQ(sight.AddCell({{0, 10, 0}, {1, 11, 1}}), -1) << "past the mask's width";
}

}  // namespace

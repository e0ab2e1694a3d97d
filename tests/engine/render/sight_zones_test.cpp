// What floors and shut rooms hide: only whole pieces on the far side, only from inside.
#include <gtest/gtest.h>

#include "engine/object/scene.h"
#include "engine/render/sight_zones.h"

namespace {

using dw::Vec3;
using dw::Vec4;

// Two storeys of 3 m clear height over a 10 x 10 m plan, one room in the ground storey's corner.
struct TwoStoreys {
  dw::Scene scene{"sight"};
  dw::SightZones& sight = scene.System<dw::SightZones>();
  bool doorOpen = false;
  TwoStoreys() {
    sight.SetEnclosure({{0, 0, 0}, {10, 6.5f, 10}});
    sight.AddStorey(0, 3);
    sight.AddStorey(3.5f, 6.5f);
    sight.AddRoom({{6, 0, 6}, {10, 3, 10}}, [this] { return doorOpen; });
  }
};

TEST(SightZones, HidesOnlyWholePiecesBeyondAFloorOrAShutDoor) {
  struct Case {
    const char* what;
    Vec3 eye;
    Vec4 piece;
    bool open;
    bool hidden;
  };
  const Case cases[] = {
      {"same storey", {2, 1.6f, 2}, {3, 1, 3, 0.5f}, false, false},
      {"storey above", {2, 1.6f, 2}, {3, 5, 3, 0.5f}, false, true},
      {"storey below, seen from above", {2, 5, 2}, {3, 1, 3, 0.5f}, false, true},
      {"piece crossing the floor", {2, 1.6f, 2}, {3, 3.2f, 3, 0.5f}, false, false},
      {"piece sticking out of the enclosure", {2, 1.6f, 2}, {9.8f, 5, 3, 0.5f}, false, false},
      {"camera outside the building", {-3, 5, 2}, {3, 1, 3, 0.5f}, false, false},
      {"camera inside a floor slab", {2, 3.2f, 2}, {3, 5, 3, 0.5f}, false, false},
      {"shut room from outside", {2, 1.6f, 2}, {8, 1, 8, 0.5f}, false, true},
      {"open room from outside", {2, 1.6f, 2}, {8, 1, 8, 0.5f}, true, false},
      {"shut room from inside", {7, 1.6f, 7}, {8, 1, 8, 0.5f}, false, false},
      {"piece across the room's wall", {2, 1.6f, 2}, {6, 1, 8, 0.5f}, false, false},
  };
  for (const Case& c : cases) {
    TwoStoreys t;
    t.doorOpen = c.open;
    t.sight.BeginCamera(c.eye);
    EXPECT_EQ(t.sight.Hides(c.piece), c.hidden) << c.what;
    t.sight.enabled = false;
    t.sight.BeginCamera(c.eye);
    EXPECT_FALSE(t.sight.Hides(c.piece)) << c.what << " (hiding off)";
  }
}

// Lights have no shadows: one behind a shut door or under a floor must not light what is seen.
TEST(SightZones, LightsStopAtFloorsAndShutDoors) {
  struct Case {
    const char* what;
    Vec3 light;
    Vec4 piece;
    bool open;
    bool hidden;
  };
  const Case cases[] = {
      {"same storey", {4, 2.5f, 4}, {3, 1, 3, 0.5f}, false, false},
      {"lamp upstairs", {4, 6, 4}, {3, 1, 3, 0.5f}, false, true},
      {"lamp upstairs, piece across the floor", {4, 6, 4}, {3, 3.2f, 3, 0.5f}, false, false},
      {"lamp upstairs, piece outside", {4, 6, 4}, {12, 1, 3, 0.5f}, false, false},
      {"lamp in the shut room", {8, 2.5f, 8}, {5, 1, 5, 0.5f}, false, true},
      {"lamp in the open room", {8, 2.5f, 8}, {5, 1, 5, 0.5f}, true, false},
  };
  for (const Case& c : cases) {
    TwoStoreys t;
    t.doorOpen = c.open;
    t.sight.BeginCamera({2, 1.6f, 2});
    EXPECT_EQ(t.sight.HidesLight(c.light, c.piece), c.hidden) << c.what;
  }
}

TEST(SightZones, ADoorOpenedBetweenFramesShowsItsRoom) {
  TwoStoreys t;
  const Vec4 bed{8, 0.5f, 8, 0.4f};
  t.sight.BeginCamera({2, 1.6f, 2});
  EXPECT_TRUE(t.sight.Hides(bed));
  t.doorOpen = true;
  t.sight.BeginCamera({2, 1.6f, 2});
  EXPECT_FALSE(t.sight.Hides(bed));
}

}  // namespace

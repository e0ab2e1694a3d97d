// The walkability grid on tiny hand-made worlds, so the content tests can trust what it says.
#include <gtest/gtest.h>

#include "box_world.h"

namespace {

using dw::Vec2;
using dw::Vec3;
using hoteltest::WalkGrid;
using hoteltest::WorldBox;

WorldBox Box(Vec3 lo, Vec3 hi) {
  WorldBox b;
  b.center = (lo + hi) * 0.5f;
  b.half = (hi - lo) * 0.5f;
  b.rotation = dw::Quat(1, 0, 0, 0);
  return b;
}

// Two floors at x 0..4 and x 7..11, joined by a flight whose steps rise `rise` each.
std::vector<WorldBox> Flight(float rise, int steps) {
  // Treads are 0.3 m deep, more than the 0.25 m cell, so no step can fall between two samples.
  std::vector<WorldBox> w{Box({0, -0.2f, 0}, {4, 0, 2})};
  for (int i = 1; i <= steps; ++i)
    w.push_back(Box({4 + 0.3f * static_cast<float>(i - 1), 0, 0}, {4 + 0.3f * static_cast<float>(i), rise * static_cast<float>(i), 2}));
  // The upper floor is one more rise above the last step: eight steps of 0.18 end at x 6.4 with a
  // top of 1.44, and the floor there lies at 1.62.
  const float top = rise * static_cast<float>(steps + 1), end = 4 + 0.3f * static_cast<float>(steps);
  w.push_back(Box({end, top - 0.2f, 0}, {end + 4, top, 2}));
  return w;
}

TEST(WalkGridTest, StairsConnectOnlyWhenEveryRiseIsClimbable) {
  struct Case {
    float rise;
    bool connected;
  };
  // The default agent climbs 0.3, so 0.29 and 0.32 bracket the limit.
  for (const Case c : {Case{0.18f, true}, Case{0.2f, true}, Case{0.29f, true}, Case{0.32f, false}, Case{0.45f, false}}) {
    const auto world = Flight(c.rise, 8);
    WalkGrid grid(world, {-1, -1}, {22, 3});
    const int low = grid.NodeUnder({1, 0, 1});
    const int high = grid.NodeUnder({4 + 0.3f * 8 + 2, c.rise * 9, 1});
    ASSERT_GE(low, 0);
    ASSERT_GE(high, 0) << c.rise;
    EXPECT_EQ(grid.Reach(low)[static_cast<size_t>(high)] != 0, c.connected) << "rise " << c.rise;
  }
}

TEST(WalkGridTest, WallsBlockUnlessTheOpeningFitsTheAgent) {
  struct Case {
    float gap;  // opening width in a 0.2 m wall across the room
    bool passes;
  };
  for (const Case c : {Case{0.0f, false}, Case{0.5f, false}, Case{1.0f, true}}) {
    std::vector<WorldBox> world{Box({0, -0.2f, 0}, {10, 0, 4})};
    // The agent is 0.6 m wide, so 0.5 is too narrow, while 1.0 leaves room for centres from z 1.8
    // to 2.2, where the samples 1.875 and 2.125 lie. A gap of 0 closes the wall at z 2.
    const float g0 = 2 - c.gap * 0.5f, g1 = 2 + c.gap * 0.5f;
    world.push_back(Box({4.9f, 0, 0}, {5.1f, 3, g0}));
    world.push_back(Box({4.9f, 0, g1}, {5.1f, 3, 4}));
    // The wall from x 4.9 to 5.1 lies between the samples 4.875 and 5.125, so it blocks through
    // the agent's width alone.
    WalkGrid grid(world, {-1, -1}, {11, 5});
    const int a = grid.NodeUnder({2, 0, 2}), b = grid.NodeUnder({8, 0, 2});
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(grid.Reach(a)[static_cast<size_t>(b)] != 0, c.passes) << "gap " << c.gap;
  }
}

TEST(WalkGridTest, LowCeilingsAndHeightLimitsStopTheWay) {
  std::vector<WorldBox> world{Box({0, -0.2f, 0}, {10, 0, 2})};
  world.push_back(Box({4, 1.5f, 0}, {6, 3, 2}));  // a beam 1.5 m over the floor: no headroom
  WalkGrid grid(world, {-1, -1}, {11, 3});
  const int a = grid.NodeUnder({1, 0, 1}), b = grid.NodeUnder({9, 0, 1});
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_FALSE(grid.Reach(a)[static_cast<size_t>(b)]);
  // The floor here failed the headroom check, and the beam's own top at 3 is far above the search
  // window.
  EXPECT_EQ(grid.NodeUnder({5, 0, 1}), -1) << "no standing under the beam";

  const auto stairs = Flight(0.18f, 8);
  WalkGrid climb(stairs, {-1, -1}, {22, 3});
  const int low = climb.NodeUnder({1, 0, 1}), high = climb.NodeUnder({8.4f, 0.18f * 9, 1});
  // Steps at 0.18 and 0.36 are still entered; the third, at 0.54, is over the limit.
  EXPECT_FALSE(climb.Reach(low, 0.5f)[static_cast<size_t>(high)]) << "surfaces above the limit are not entered";
}

}  // namespace

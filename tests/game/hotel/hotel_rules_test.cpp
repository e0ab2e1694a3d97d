// The hotel mode's rules as plain arithmetic: unlocks, star pictures, murderer tuning, the win
// bookkeeping; and the bot's steering arithmetic.
#include <gtest/gtest.h>

#include <limits>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/steering.h"
#include "game/core/StaticS.h"
#include "game/flow/hotel/MurdererTable.h"

namespace duskwell::test {
namespace {

// Valid numbers run from 0 to 7. The neighbours -1 and 8 must give an empty path, not a wrapped or
// clamped one.
TEST(HotelRules, PathsOfTheEightMurderersAndNothingOutside) {
  EXPECT_EQ(MurdererSkinPath(0), "_Duskwell/EnemySkins/Granny");
  EXPECT_EQ(MurdererIconPath(0), "_Duskwell/SelectMurder/granny") << "the icon of 0 is lower case";
  EXPECT_EQ(MurdererSkinPath(7), "_Duskwell/EnemySkins/Jeff_1");
  EXPECT_EQ(MurdererIconPath(5), "_Duskwell/SelectMurder/The_Nun");
  for (int n : {-1, 8, 100}) {
    EXPECT_EQ(MurdererSkinPath(n), "") << n;
    EXPECT_EQ(MurdererIconPath(n), "") << n;
  }
}

// An entry is open when its number is not above the level, so level 2 opens 0, 1 and 2.
TEST(HotelRules, LevelTwoOpensTheFirstThreeEntries) {
  for (int n = 0; n < kMurdererCount; ++n) EXPECT_EQ(MurdererUnlocked(2, n), n <= 2) << n;
  EXPECT_TRUE(MurdererUnlocked(0, 0)) << "entry 0 is always open";
}

// Ratings 1 to 3 map to picture rating - 1; anything else gives -1, meaning no picture.
TEST(HotelRules, OneStarPicturePerRatingAndNoneOutside) {
  const struct { int stars, picture; } cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, -1}, {-1, -1}};
  for (auto c : cases) EXPECT_EQ(StarPicture(c.stars), c.picture) << c.stars;
}

// The expected figures follow base + 0.05 per level for speed, 2 s + a third of a second per level
// for the chase, and 20 + level for sight. Mode 2 adds 0.3 to speed and chase. Speed is held at
// 3.5: 3.2 + 0.3 + 0.3 would be 3.8.
TEST(HotelRules, TuningFollowsLevelAndDifficultyWithinItsCaps) {
  const struct {
    float base;
    int level, mode;
    float speed, chase, sight;
  } cases[] = {
      {2.6f, 0, 1, 2.6f, 2.0f, 20},        // level 0 shortens the chase below the default 4 s
      {2.6f, 2, 1, 2.7f, 2.0f + 2.0f / 3, 22},
      {2.6f, 6, 2, 3.2f, 4.0f, 26},        // 2 + 2 + 0.3 = 4.3 s, held at 4
      {3.2f, 6, 2, 3.5f, 4.0f, 26},        // 3.2 + 0.3 + 0.3 capped
      {2.6f, 1, 0, 2.65f, 2.0f + 1.0f / 3, 21},  // ghost: no hard-mode extra
  };
  for (auto c : cases) {
    const MurdererTuning t = TuneMurderer(c.base, c.level, c.mode);
    EXPECT_NEAR(t.speed, c.speed, 1e-4f) << c.level << "/" << c.mode;
    EXPECT_NEAR(t.enemySeePlayerSetup, c.chase, 1e-4f) << c.level << "/" << c.mode;
    EXPECT_FLOAT_EQ(t.distanceSee, c.sight);
  }
}

// Builds the eight tasks by hand, with index and id equal, so the win bookkeeping runs without a
// scene or a save.
class HotelWin : public ::testing::Test {
 protected:
  void SetUp() override {
    StaticS::ResetStatics();
    StaticS::_Tasks = std::make_shared<TaskList>();
    for (int i = 0; i < 8; ++i) {
      auto t = std::make_shared<Tasks>();
      t->_IDtask = i;
      StaticS::_Tasks->push_back(t);
    }
  }
  void TearDown() override { StaticS::ResetStatics(); }
};

// Stars are mode + 1 unless the old rating is higher, and the bonus is 5 times the murderer's
// number. Beating murderer 1 at level 3 on mode 1 thus gives level 2, keeps 3 stars over the new
// 2, and pays 5.
TEST_F(HotelWin, LevelStarsAndBonusByMurdererAndDifficulty) {
  const struct {
    int level, murderer, mode, starsBefore;
    int levelAfter, starsAfter, bonus;
  } cases[] = {
      {2, 2, 2, 0, 2, 3, 10},  // the level's own murderer: the win screen's +1 makes it 3
      {2, 0, 0, 0, 1, 1, 0},   // an earlier murderer: -1 here, +1 on the win screen, unchanged
      {3, 1, 1, 3, 2, 3, 5},   // a better rating is kept
      {0, 0, 1, 0, 0, 2, 0},
  };
  for (auto c : cases) {
    // Starts each case from fresh statics and empty ratings, so nothing carries over from the one
    // before.
    SetUp();
    StaticS::_LevelPlayer = c.level;
    StaticS::_TaskCurrentID = c.murderer;
    StaticS::_GameMode = c.mode;
    // A start other than 0 shows that the bonus is added to the money and does not replace it.
    StaticS::_Money = 7;
    (*StaticS::_Tasks)[static_cast<size_t>(c.murderer)]->_Stars = c.starsBefore;
    ApplyHotelWin();
    EXPECT_EQ(StaticS::_LevelPlayer, c.levelAfter) << "murderer " << c.murderer;
    EXPECT_EQ((*StaticS::_Tasks)[static_cast<size_t>(c.murderer)]->_Stars, c.starsAfter) << "murderer " << c.murderer;
    EXPECT_EQ(StaticS::_Money, 7 + c.bonus) << "murderer " << c.murderer;
  }
}

// A null task list must not stop the rest: murderer 4 still pays 4 x 5 = 20, and the level stays.
TEST_F(HotelWin, WithoutTheTaskListOnlyLevelAndMoneyMove) {
  StaticS::_Tasks.reset();
  StaticS::_TaskCurrentID = 4;
  StaticS::_LevelPlayer = 4;
  ApplyHotelWin();
  EXPECT_EQ(StaticS::_LevelPlayer, 4);
  EXPECT_EQ(StaticS::_Money, 20);
}

using namespace autoplay;

// Height plays no part in yaw: the third target is 3 higher, but lies 5 behind along Z and gives
// 180. Wrapped angles lie above -180 and up to 180, so -180 itself becomes 180.
TEST(AutoplaySteering, YawAndWrapFollowTheWorldAxes) {
  EXPECT_NEAR(YawTowards({0, 0, 0}, {0, 0, 5}), 0, 1e-4f);
  EXPECT_NEAR(YawTowards({0, 0, 0}, {5, 0, 0}), 90, 1e-4f) << "positive yaw turns +Z towards +X";
  EXPECT_NEAR(YawTowards({1, 0, 1}, {1, 3, -4}), 180, 1e-4f);
  const struct { float in, out; } wraps[] = {{190, -170}, {-190, 170}, {540, 180}, {-180, 180}, {30, 30}};
  for (auto w : wraps) EXPECT_NEAR(WrapDegrees(w.in), w.out, 1e-4f) << w.in;
}

// With a reach of 0.45, the corners at 0 and 0.2 both count as passed from the origin. The last
// corner is returned even when reached, and an empty path gives back the walker's own position.
TEST(AutoplaySteering, NextCornerSkipsTheReachedOnes) {
  const std::vector<dw::Vec3> path = {{0, 0, 0}, {0.2f, 0, 0}, {4, 0, 0}, {4, 3.6f, 6}};
  EXPECT_EQ(NextCorner(path, {0, 0, 0}, 0.45f), dw::Vec3(4, 0, 0)) << "a corner under the feet is passed";
  EXPECT_EQ(NextCorner(path, {4, 0, 0.1f}, 0.45f), dw::Vec3(4, 3.6f, 6));
  EXPECT_EQ(NextCorner(path, {4, 3.6f, 6}, 0.45f), dw::Vec3(4, 3.6f, 6)) << "at the end: the end";
  EXPECT_EQ(NextCorner({}, {1, 2, 3}, 0.45f), dw::Vec3(1, 2, 3));
  EXPECT_EQ(NextCorner({{0, 0, 0}}, {1, 2, 3}, 0.45f), dw::Vec3(0, 0, 0));
}

// From 170 to -170 the plain difference is -340, which wraps to 20; at 3 degrees per pixel that is
// 6.67 pixels. In the second case 180 / 0.01 would be 18000 pixels, so the cap applies.
TEST(AutoplaySteering, TurnsTheShortWayAndWalksOnlyWhenFacing) {
  SteerCommand c = Steer(170, 0, -170, 3);  // 20 degrees to the right across the seam
  EXPECT_NEAR(c.mouse.x, 20.0f / 3, 1e-3f);
  EXPECT_TRUE(c.forward);
  c = Steer(0, 0, 180, 0.01f);
  EXPECT_FLOAT_EQ(c.mouse.x, kMaxMousePixels) << "a hand moves only so far per frame";
  EXPECT_FALSE(c.forward);
  c = Steer(0, 12, 0, 3);
  EXPECT_NEAR(c.mouse.y, 4, 1e-3f) << "looking up is levelled with a downward push (screen y down)";
}

// The third point lies before the start of the path, so the distance is to the corner itself: 3
// and 4 give 5, where an endless line would give 4. An empty path is infinitely far away.
TEST(AutoplaySteering, DistanceToPathMeasuresTheSegments) {
  const std::vector<dw::Vec3> path = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
  EXPECT_NEAR(DistanceToPath(path, {5, 0, 3}), 3, 1e-4f);
  EXPECT_NEAR(DistanceToPath(path, {12, 0, 5}), 2, 1e-4f);
  EXPECT_NEAR(DistanceToPath(path, {-3, 0, -4}), 5, 1e-4f);
  EXPECT_EQ(DistanceToPath({}, {0, 0, 0}), std::numeric_limits<float>::infinity());
}

// The stars field joins task and rating as 2:3, and the seconds are rounded to one decimal.
TEST(AutoplaySummary, OneLineWithEveryFigure) {
  AutoplayResult r;
  r.result = "Win";
  r.level = 3;
  r.money = 41;
  r.task = 2;
  r.stars = 3;
  r.seconds = 81.44f;
  EXPECT_EQ(FormatAutoplaySummary(r), "autoplay: result=Win level=3 money=41 stars=2:3 seconds=81.4");
}

}  // namespace
}  // namespace duskwell::test

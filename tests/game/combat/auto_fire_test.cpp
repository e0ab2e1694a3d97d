// Automatic fire: the 0.2 s look, never faster than the weapon, only at what takes damage; and the
// window that turns it on or off.
#include <algorithm>

#include "combat_fixture.h"
#include "game/combat/CanvasAutoShoot.h"

namespace combattest {
namespace {

// Checks automatic fire by the times of the shots, which the fixture collects from the trace, and
// checks the window that switches it. The firing tests take a weapon, set StaticS::_AutoShoot and
// let time run without pressing anything; this helper then finds the smallest interval between
// neighbouring shots. With fewer than two shots it returns 1e9, so the separate count of shots is
// what proves that firing took place.
float ShortestGap(const std::vector<float>& times) {
  float gap = 1e9f;
  for (size_t i = 1; i < times.size(); ++i) gap = std::min(gap, times[i] - times[i - 1]);
  return gap;
}

TEST_F(CombatTest, AutomaticFireShootsAtTargetsEveryFifthOfASecondAtMostAndNeverFasterThanTheWeapon) {
  struct Case {
    float interval;
    float minGap;
    size_t atLeast, atMost;  // shots in 3 s
  };
  // For the 0.05 s weapon the 0.2 s look sets the pace: 3 / 0.2 = 15 shots at most. For the 0.5 s
  // weapon its own interval does: 3 / 0.5 = 6.
  for (const Case& c : {Case{0.05f, 0.2f, 12, 15}, Case{0.5f, 0.5f, 4, 6}}) {
    shotTimes.clear();
    Inventory().clear();
    ShootingTarget* target = Target(1000);
    CanvasShoot* panel = TakeWeapon(100, c.interval, 1.0f, 100);
    StaticS::_AutoShoot = true;
    dwtest::StepSeconds(scene, 3.0f);
    StaticS::_AutoShoot = false;
    EXPECT_GE(shotTimes.size(), c.atLeast) << c.interval;
    EXPECT_LE(shotTimes.size(), c.atMost) << c.interval;
    EXPECT_GE(ShortestGap(shotTimes), c.minGap - 1e-4f) << c.interval;
    // The weapon does 1 damage, so the points lost equal the shots fired and none went astray.
    EXPECT_EQ(target->_valueLifes, 1000 - static_cast<int>(shotTimes.size()));
    dw::Destroy(&target->Object());
    // The board is an object of its own, not a child of the target, and would stop the next case's
    // shots if it stayed.
    dw::Destroy(lastBoard.Get());
    dw::Destroy(&panel->Object());
    Frame();
  }
}

TEST_F(CombatTest, AutomaticFireHoldsAtWallsAndWhenOff) {
  Wall(4);
  TakeWeapon(12, 0.1f, 1.0f, 30);
  StaticS::_AutoShoot = true;
  dwtest::StepSeconds(scene, 1.0f);
  EXPECT_TRUE(shotTimes.empty()) << "a wall takes no damage";
  StaticS::_AutoShoot = false;
  // At 3 m the target stands in front of the wall at 4 m, so the switch alone holds the fire now.
  Target(10, 3);
  dwtest::StepSeconds(scene, 1.0f);
  EXPECT_TRUE(shotTimes.empty()) << "off";
}

TEST_F(CombatTest, TheAutomaticFireWindowPausesShowsItsButtonsLateAndSetsTheMode) {
  CanvasShoot* panel = TakeWeapon(12, 0.1f, 1.0f, 30);
  StaticS::_Device = "desktop";
  struct Case {
    bool keep;
    bool autoAfter;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    panel->_OpenAutoShoot();
    panel->_OpenAutoShoot();
    EXPECT_EQ(CountObjectsNamed("CanvasAutoShoot"), 1u) << "one window";
    CanvasAutoShoot* w = CanvasAutoShoot::instance.Get();
    ASSERT_NE(w, nullptr);
    Frame();
    EXPECT_TRUE(StaticS::_GamePause);
    EXPECT_FALSE(dw::Input::CursorLocked());
    EXPECT_FALSE(w->_ButtonExit->ActiveSelf());
    EXPECT_FALSE(w->_ButtonOff->ActiveSelf());
    // The buttons appear after 1.5 s, so this looks just past that moment.
    dwtest::StepSeconds(scene, 1.55f);
    EXPECT_TRUE(w->_ButtonExit->ActiveSelf());
    EXPECT_TRUE(w->_ButtonOff->ActiveSelf());
    // _Close leaves automatic fire on, while _Disable turns it off; both end the pause.
    if (c.keep) w->_Close();
    else w->_Disable();
    EXPECT_EQ(StaticS::_AutoShoot, c.autoAfter);
    EXPECT_FALSE(StaticS::_GamePause);
    Frame();
    EXPECT_EQ(CanvasAutoShoot::instance.Get(), nullptr);
    EXPECT_TRUE(dw::Input::CursorLocked()) << "desktop play locks the pointer again";
  }
}

}  // namespace
}  // namespace combattest

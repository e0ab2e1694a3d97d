// The damage number: it turns to the player no faster than 10 rad/s, rises 2 m/s, lives 1 s.
#include <algorithm>
#include <cmath>

#include "combat_fixture.h"
#include "engine/ui/world_text.h"
#include "game/combat/FloatingTexts.h"

namespace combattest {
namespace {

// Measures how the damage number turns, climbs and expires, and checks the turning function by
// itself. Angle gives the angle between two directions in radians; the clamp matters because
// rounding can push the dot product of unit vectors just past 1, where acos gives NaN. The label
// test compares the angle before and after a single frame, then follows the label until its handle
// goes empty.
float Angle(const dw::Vec3& a, const dw::Vec3& b) {
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

TEST_F(CombatTest, DamageNumberTurnsToThePlayerRisesAndGoesAfterASecond) {
  player->GetTransform().SetPosition({0, 0, 0});
  text3Ddamage* label = ShowDamageText(scene, {0, 2, 6}, "-3");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->_Text3D->GetText(), "-3");
  label->GetTransform().SetRotation(dw::LookRotation({0, 0, -1}));  // facing the wrong way
  const dw::Handle<dw::SceneObject> object = &label->Object();
  const dw::Vec3 away = glm::normalize(dw::Vec3(0, 2, 6) - player->GetTransform().Position());
  float angle = Angle(label->GetTransform().Forward(), away);
  Frame();
  const float turned = angle - Angle(label->GetTransform().Forward(), away);
  // One frame is 1/60 s, so the turn is 10 / 60, about 0.167 rad.
  EXPECT_NEAR(turned, 10.0f / 60.0f, 1e-3f) << "at most 10 rad/s";
  EXPECT_NEAR(label->GetTransform().Position().y, 2 + 2.0f / 60.0f, 1e-4f);
  dwtest::StepSeconds(scene, 0.5f);
  const dw::Vec3 from = player->GetTransform().Position();
  EXPECT_LT(Angle(label->GetTransform().Forward(), label->GetTransform().Position() - from), 0.05f)
      << "faces along the line from the player";
  // This brings the label's age to about 0.97 s, and the next 0.1 s takes it past 1 s.
  dwtest::StepSeconds(scene, 0.45f);
  EXPECT_TRUE(object);
  dwtest::StepSeconds(scene, 0.1f);
  EXPECT_FALSE(object) << "gone after its second";
}

TEST(TurnTowards, StopsAtTheTargetAndTurnsRoundFromOppositeDirections) {
  const dw::Vec3 f(0, 0, 1);
  // The target is about 0.01 rad away and the limit is 1 rad, so the result is the target itself,
  // without overshoot.
  EXPECT_EQ(duskwell::TurnTowards(f, glm::normalize(dw::Vec3(0.01f, 0, 1)), 1.0f), glm::normalize(dw::Vec3(0.01f, 0, 1)));
  // Opposite directions have a zero cross product, which gives no axis to turn about.
  const dw::Vec3 half = duskwell::TurnTowards(f, {0, 0, -1}, 0.5f);
  EXPECT_NEAR(Angle(half, f), 0.5f, 1e-4f) << "no NaN when the target is straight behind";
}

}  // namespace
}  // namespace combattest

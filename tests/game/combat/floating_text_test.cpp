// The damage number: it turns to the player no faster than 10 rad/s, rises 2 m/s, lives 1 s.
#include "combat_fixture.h"
#include "engine/ui/world_text.h"
#include "game/combat/FloatingTexts.h"

namespace combattest {
namespace {

TEST_F(CombatTest, DamageNumberTurnsToThePlayerRisesAndGoesAfterASecond) {
  player->GetTransform().SetPosition({0, 0, 0});
  text3Ddamage* label = ShowDamageText(scene, {0, 2, 6}, "-3");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->_Text3D->GetText(), "-3");
  label->GetTransform().SetRotation(dw::LookRotation({0, 0, -1}));  // facing the wrong way
  const dw::Handle<dw::SceneObject> object = &label->Object();
  const dw::Vec3 away = glm::normalize(dw::Vec3(0, 2, 6));
  float angle = glm::angle(label->GetTransform().Forward(), away);
  Frame();
  const float turned = angle - glm::angle(label->GetTransform().Forward(), away);
  EXPECT_NEAR(turned, 10.0f / 60.0f, 1e-3f) << "at most 10 rad/s";
  EXPECT_NEAR(label->GetTransform().Position().y, 2 + 2.0f / 60.0f, 1e-4f);
  dwtest::StepSeconds(scene, 0.5f);
  EXPECT_LT(glm::angle(label->GetTransform().Forward(), glm::normalize(label->GetTransform().Position())), 0.05f)
      << "faces along the line from the player";
  dwtest::StepSeconds(scene, 0.45f);
  EXPECT_TRUE(object);
  dwtest::StepSeconds(scene, 0.1f);
  EXPECT_FALSE(object) << "gone after its second";
}

TEST(TurnTowards, StopsAtTheTargetAndTurnsRoundFromOppositeDirections) {
  const dw::Vec3 f(0, 0, 1);
  EXPECT_EQ(duskwell::TurnTowards(f, glm::normalize(dw::Vec3(0.01f, 0, 1)), 1.0f), glm::normalize(dw::Vec3(0.01f, 0, 1)));
  const dw::Vec3 half = duskwell::TurnTowards(f, {0, 0, -1}, 0.5f);
  EXPECT_NEAR(glm::angle(half, f), 0.5f, 1e-4f) << "no NaN when the target is straight behind";
}

}  // namespace
}  // namespace combattest

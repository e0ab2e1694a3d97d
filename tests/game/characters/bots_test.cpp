// The character base on the test level: animator flags, reachability, teleport, damage and
// the relay, the live-character list, and the two animation starters.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/physics/colliders.h"
#include "engine/resources/resources.h"
#include "game/characters/Bots.h"
#include "game/characters/Damage.h"
#include "game/characters/RandomAnimation.h"
#include "game/characters/SetAnimationProperties.h"
#include "game/core/StaticS.h"
#include "level_fixture.h"

namespace chartest {
namespace {

using duskwell::Bots;
using duskwell::StaticS;

// A failed load is reported here but still returned, so the test goes on with an empty controller.
std::shared_ptr<const dw::AnimatorController> MurdererController() {
  auto c = dw::Resources::Load<dw::AnimatorController>("Models/Murderer");
  EXPECT_TRUE(c) << "Models/Murderer";
  return c;
}

class BotsTest : public LevelTest {
 protected:
  // A bare character: agent on the root, animator on a "Model" child.
  Bots* AddBot(dw::Vec3 position, const std::string& name = "Bot") {
    dw::SceneObject* root = scene_.CreateObject(name);
    root->GetTransform().SetPosition(position);
    root->AddComponent<dw::NavMeshAgent>();
    // The animator sits on a child, so the bot has to find it through _Model and not on its own
    // object.
    dw::SceneObject* model = scene_.CreateObject("Model", &root->GetTransform());
    model->AddComponent<dw::Animator>()->controller = MurdererController();
    auto* bot = root->AddComponent<Bots>();
    bot->_Model = model;
    // Filled in after AddComponent but in time, because the bot's set-up runs in the first
    // StepFrame. Until then _NavMeshAgent and _Animator are not to be relied on.
    bot->_ValueSpeed = 3;
    return bot;
  }
};

TEST_F(BotsTest, SetUpWiresAgentAnimatorAndSpeed) {
  Bots* bot = AddBot({-5, 0, 4});
  StepFrame();
  ASSERT_TRUE(bot->_NavMeshAgent);
  ASSERT_TRUE(bot->_Animator);
  // The 3 comes from _ValueSpeed, which set-up copies to the agent.
  EXPECT_FLOAT_EQ(bot->_NavMeshAgent->speed, 3);
  EXPECT_TRUE(bot->_NavMeshAgent->isOnNavMesh());
}

TEST_F(BotsTest, SetAnimateRaisesOneFlagAndIgnoresTheSameNameAgain) {
  Bots* bot = AddBot({-5, 0, 4});
  StepFrame();
  dw::Animator& a = *bot->_Animator;
  bot->SetAnimate("attack");
  bot->SetAnimate("walk");
  // Raising walk must also have lowered attack, so exactly one of the flags is up.
  for (const char* flag : Bots::kAnimationFlags) EXPECT_EQ(a.GetBool(flag), std::string(flag) == "walk") << flag;

  // A repeat must not reach the animator: a flag lowered behind its back stays lowered.
  a.SetBool("walk", false);
  bot->SetAnimate("walk");
  EXPECT_FALSE(a.GetBool("walk"));

  // A name outside the eight lowers all of them and raises a parameter of that name.
  bot->SetAnimate("idle");
  bot->SetAnimate("dance");
  for (const char* flag : Bots::kAnimationFlags) EXPECT_FALSE(a.GetBool(flag)) << flag;
  EXPECT_TRUE(a.GetBool("dance"));
  // AnimT2 keeps the last name asked for, even one outside the list.
  EXPECT_EQ(bot->AnimT2, "dance");
}

TEST_F(BotsTest, CheckPathIsTrueOnlyForACompletePath) {
  Bots* bot = AddBot({-5, 0, 4});
  StepFrame();
  const dw::Vec3 start = bot->GetTransform().Position();
  struct Case {
    const char* what;
    dw::Vec3 point;
    bool reachable;
  };
  // The first three points lie farther and farther off but are connected to the start. The last
  // two fail in different ways: one can be approached but not reached, the other is nowhere near
  // the navmesh.
  const Case cases[] = {
      {"across the room", {5, 0, 4}, true},
      {"behind the sight wall", {0, 0, 12}, true},
      {"corridor end", {0, 0, 38}, true},
      {"inside the closed closet", kClosetInside, false},
      {"far off the navmesh", {60, 0, 60}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(bot->_CheckPath(c.point), c.reachable) << c.what;
  // The closet is partly walkable: the path ends short of it, at the closet wall.
  bot->_CheckPath(kClosetInside);
  // _CheckPath leaves its result in navMeshPath. The closet is asked for again because the loop
  // ended on another point, whose path would be read here instead.
  EXPECT_EQ(bot->navMeshPath.status, dw::NavMeshPathStatus::Partial);
  StepFrame();
  EXPECT_LT(glm::distance(bot->GetTransform().Position(), start), 0.01f) << "a path test must not move the agent";
}

TEST_F(BotsTest, TeleportStandsAtThePointAndALaterDestinationWalks) {
  Bots* bot = AddBot({-5, 0, 4});
  StepFrame();
  // Gives the bot a path to be halfway along when it is teleported; without one the test could not
  // tell whether the old path is dropped.
  bot->_NavMeshAgent->SetDestination({5, 0, 4});
  Step(0.5f);
  const dw::Vec3 there{-4, 0, 12};
  bot->_TeleporteT(there);
  StepFrame();
  EXPECT_LT(glm::distance(bot->GetTransform().Position(), there), 0.05f);
  // Either no path at all or one that ends where the bot stands is accepted.
  EXPECT_FALSE(bot->_NavMeshAgent->hasPath() && bot->_NavMeshAgent->remainingDistance() > 0.1f);
  // At speed 3, a second on a surviving path would carry the bot far beyond the 5 cm allowed.
  Step(1);
  EXPECT_LT(glm::distance(bot->GetTransform().Position(), there), 0.05f) << "the old path must be gone";

  bot->_NavMeshAgent->SetDestination({-4, 0, 2});
  // The way is 10 m in a straight line, a little over 3 s at speed 3, so 6 s leaves room for
  // speeding up and a detour.
  Step(6);
  EXPECT_LT(glm::distance(bot->GetTransform().Position(), dw::Vec3(-4, 0, 2)), 0.3f);
}

TEST_F(BotsTest, DamageTruncatesTowardZeroAndTheRelayForwards) {
  struct Case {
    float amount;
    int lifesAfter;  // from 10
  };
  // The amount is cut before it is subtracted: 2.9 counts as 2 and leaves 8, while cutting the
  // result 7.1 would leave 7. 0.5 counts as nothing. -1.7 becomes -1 and gives 11, where rounding
  // down would give 12. Lives are not held at zero, so 25 leaves -15.
  const Case cases[] = {{2.9f, 8}, {0.5f, 10}, {10, 0}, {25, -15}, {-1.7f, 11}};
  for (const Case& c : cases) {
    // A bot outside any scene, never set up: taking damage needs neither agent nor animator.
    Bots bot;
    bot._valueLifes = 10;
    bot.Damage(c.amount);
    EXPECT_EQ(bot._valueLifes, c.lifesAfter) << c.amount;
  }

  Bots* bot = AddBot({-5, 0, 4});
  bot->_valueLifes = 10;
  dw::SceneObject* arm = scene_.CreateObject("Arm", &bot->GetTransform());
  arm->AddComponent<dw::BoxCollider>();
  auto* relay = arm->AddComponent<duskwell::Damage>();
  relay->_TargetObject = &bot->Object();
  relay->_SetDamage(3.6f);
  // The relay passes the fraction on and the bot cuts it: 3.6 counts as 3, and 10 - 3 = 7.
  EXPECT_EQ(bot->_valueLifes, 7);

  // Targets without an IDamageable, or none at all, are ignored.
  relay->_TargetObject = arm;
  relay->_SetDamage(5);
  relay->_TargetObject.Reset();
  relay->_SetDamage(5);
  EXPECT_EQ(bot->_valueLifes, 7);
}

TEST_F(BotsTest, LiveListKeepsSetUpOrderAndLosesADestroyedBotAtOnce) {
  Bots* first = AddBot({-5, 0, 4}, "First");
  Bots* second = AddBot({5, 0, 4}, "Second");
  // Bots enter the list at set-up, so one frame has to run before it holds both.
  StepFrame();
  ASSERT_EQ(StaticS::_BotsOnScene->size(), 2u);
  EXPECT_EQ((*StaticS::_BotsOnScene)[0].Get(), first);
  EXPECT_EQ((*StaticS::_BotsOnScene)[1].Get(), second);
  scene_.Destroy(&first->Object());
  // No frame follows the flush: the bot must leave the list as it is destroyed, or others would
  // meet a dead entry before the next update.
  scene_.FlushDestroyed();
  ASSERT_EQ(StaticS::_BotsOnScene->size(), 1u);
  EXPECT_EQ((*StaticS::_BotsOnScene)[0].Get(), second);
}

TEST_F(BotsTest, AnimationStartersPlayTheirStateOrLogTheMissingAnimator) {
  dw::SceneObject* a = scene_.CreateObject("Sitting");
  a->AddComponent<dw::Animator>()->controller = MurdererController();
  auto* props = a->AddComponent<duskwell::SetAnimationProperties>();
  props->animationName = "waving";
  props->animationSpeed = 0.5f;
  dw::SceneObject* b = scene_.CreateObject("Idler");
  b->AddComponent<dw::Animator>()->controller = MurdererController();
  b->AddComponent<duskwell::RandomAnimation>()->_nameAnimation = "walk";
  dw::SceneObject* bare = scene_.CreateObject("Bare");
  // This object has no animator, so it is the one that must log an error, and its start must not
  // stop the others.
  bare->AddComponent<duskwell::SetAnimationProperties>()->animationName = "waving";

  std::vector<std::string> errors;
  // The sink writes to a local vector by reference, so the previous one has to be back before the
  // test returns. It is swapped in only around the starts, which keeps other errors out of the
  // count.
  auto previous = dw::SetLogSink([&](dw::LogLevel level, std::string_view text) {
    if (level == dw::LogLevel::Error) errors.emplace_back(text);
  });
  // Runs the starts without a frame, so the animators are seen as the starts left them.
  scene_.RunStarts();
  dw::SetLogSink(previous);

  EXPECT_TRUE(props->animator->IsPlaying("waving"));
  EXPECT_FLOAT_EQ(props->animator->Speed(), 0.5f);
  auto* random = b->GetComponent<duskwell::RandomAnimation>();
  EXPECT_TRUE(random->_Animator->IsPlaying("walk"));
  // The starting point is not fixed, so only its range within one cycle is checked.
  EXPECT_GE(random->_Animator->NormalizedTime(), 0.0f);
  EXPECT_LE(random->_Animator->NormalizedTime(), 1.0f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Animator"), std::string::npos);
}

}  // namespace
}  // namespace chartest

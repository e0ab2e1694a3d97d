#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/pose_sink.h"
#include "engine/animation/register.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/reflect/registry.h"
#include "engine/resources/resources.h"
#include "support/frame_stepper.h"

namespace {

using dw::Animator;
using dw::Vec3;

constexpr float kDt = 1.0f / 64;  // exact in binary: times add up without drift

// Counts "_Ping" events and when they came.
class EventProbe : public dw::Component {
 public:
  Animator* animator = nullptr;
  std::vector<float> at;  // normalised time of the animator at each call
  void Ping() { at.push_back(animator ? animator->NormalizedTime() : -1); }
};

// Receives the palette like the skinned mesh renderer does.
class PaletteProbe : public dw::Component, public dw::PoseSink {
 public:
  int calls = 0;
  std::vector<dw::Mat4> last;
  void SetBonePalette(const std::vector<dw::Mat4>& palette) override {
    ++calls;
    last = palette;
  }
};

// Two joints; the root's x (clip "slide") or y (clip "rise") equals the clip time, which
// makes playback time visible in the pose.
std::shared_ptr<dw::AnimatedModel> MakeModel() {
  auto m = std::make_shared<dw::AnimatedModel>();
  m->name = "test model";
  m->skeleton.joints.resize(2);
  m->skeleton.joints[0].name = "Root";
  m->skeleton.joints[1].name = "Tip";
  m->skeleton.joints[1].parent = 0;
  m->skeleton.joints[1].bind.translation = {0, 1, 0};
  m->skeleton.ComputeInverseBind();
  auto clip = [&](const char* name, float duration, Vec3 axis, bool loop) {
    dw::AnimationClip c;
    c.name = name;
    c.duration = duration;
    c.loop = loop;
    dw::JointChannel ch;
    ch.joint = 0;
    ch.translation.Add(0, {0, 0, 0});
    ch.translation.Add(duration, axis * duration);
    c.channels.push_back(ch);
    m->clips.push_back(c);
  };
  clip("slide", 1, {1, 0, 0}, true);
  clip("rise", 2, {0, 1, 0}, true);
  clip("once", 1, {0, 0, 1}, false);
  return m;
}

std::shared_ptr<dw::AnimatorController> MakeController() {
  std::string error;
  auto c = dw::AnimatorController::Parse(R"({
    "crossFade": 0.25,
    "states": [
      {"name": "a", "clip": "slide", "parameter": "a", "events": [{"at": 0.25, "operation": "_Ping"}]},
      {"name": "b", "clip": "rise", "parameter": "b"},
      {"name": "c", "clip": "once", "parameter": "c", "events": [{"at": 1.0, "operation": "_Ping"}]},
      {"name": "fast", "clip": "slide", "speed": 2}
    ]})",
                                         "Test.animator.json", &error);
  EXPECT_TRUE(c) << error;
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dw::Time::Reset();
    dw::ComponentRegistry::Get().Register<EventProbe>("AnimTestEventProbe").Operation("_Ping", &EventProbe::Ping);
    object = scene.CreateObject("Character");
    animator = object->AddComponent<Animator>();
    animator->model = MakeModel();
    animator->controller = MakeController();
  }
  Vec3 Root() const { return Vec3(animator->JointModelMatrices().at(0)[3]); }
  void Step(float seconds) { dwtest::StepSeconds(scene, seconds, kDt); }

  dw::Scene scene{"AnimatorTest"};
  dw::SceneObject* object = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndARaisedFlagSelectsItsState) {
  EXPECT_EQ(animator->CurrentStateName(), "a");
  animator->SetBool("b", true);
  EXPECT_EQ(animator->CurrentStateName(), "a");  // applied on the next evaluation
  Step(kDt);
  EXPECT_EQ(animator->CurrentStateName(), "b");
  EXPECT_TRUE(animator->GetBool("b"));
  // Lowering every flag keeps the state that plays.
  animator->SetBool("b", false);
  Step(0.5f);
  EXPECT_EQ(animator->CurrentStateName(), "b");
  // The playing state's flag wins over an earlier one raised with it; alone, a flag switches.
  animator->SetBool("b", true);
  animator->SetBool("a", true);
  Step(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "b");
  animator->SetBool("b", false);
  Step(kDt);
  EXPECT_EQ(animator->CurrentStateName(), "a");
}

TEST_F(AnimatorTest, CrossFadeBlendsThenEndsOnTheNewState) {
  Step(0.5f);  // "a" at 0.5 s: root x = 0.5
  animator->SetBool("b", true);
  Step(kDt);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->CurrentStateName(), "b");
  Step(0.125f - kDt);  // halfway through the 0.25 s fade
  const Vec3 mid = Root();
  EXPECT_GT(mid.x, 0.2f);  // still partly "a"
  EXPECT_GT(mid.y, 0.03f); // partly "b"
  Step(0.25f);
  EXPECT_FALSE(animator->IsInTransition());
  const Vec3 end = Root();
  EXPECT_NEAR(end.x, 0.0f, 1e-5f);  // only "b" now: y is its own time
  EXPECT_NEAR(end.y, 0.375f, 1e-4f);
}

TEST_F(AnimatorTest, PlayJumpsToATimeAndKeepsARunningStateByDefault) {
  animator->Play("b", -1, 0.5f);
  EXPECT_EQ(animator->CurrentStateName(), "b");
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
  Step(0.25f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.625f, 1e-5f);
  EXPECT_NEAR(Root().y, 1.25f, 1e-4f);  // halfway through the 2 s clip, plus 0.25 s

  animator->Play("b");  // already playing: carries on
  EXPECT_NEAR(animator->NormalizedTime(), 0.625f, 1e-5f);
  animator->Play("a");  // another state: from its start
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
  animator->Play("nonexistent");
  EXPECT_EQ(animator->CurrentStateName(), "a");
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroFreezes) {
  struct Case {
    float animatorSpeed;
    const char* state;
    float expectedNormalized;  // after 0.25 s
  };
  for (const Case& c : {Case{0, "a", 0.0f}, Case{1, "a", 0.25f}, Case{2, "a", 0.5f}, Case{1, "fast", 0.5f},
                        Case{2, "fast", 1.0f}}) {
    animator->Play(c.state, -1, 0);
    animator->SetSpeed(c.animatorSpeed);
    Step(0.25f);
    EXPECT_NEAR(animator->NormalizedTime(), c.expectedNormalized, 1e-5f) << c.state << " at speed " << c.animatorSpeed;
  }
  // Speed 0 also freezes a cross-fade halfway.
  animator->Play("a", -1, 0);
  animator->SetSpeed(1);
  animator->SetBool("b", true);
  Step(0.125f);
  animator->SetSpeed(0);
  const Vec3 frozen = Root();
  Step(1);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(Root(), frozen);
}

TEST_F(AnimatorTest, EventsFireOncePerLoopAtTheirTimeOnEveryComponentWithTheOperation) {
  auto* first = object->AddComponent<EventProbe>();
  auto* second = object->AddComponent<EventProbe>();
  first->animator = second->animator = animator;
  Step(3.0f);  // three loops of the 1 s clip, event at 0.25
  ASSERT_EQ(first->at.size(), 3u);
  EXPECT_EQ(second->at.size(), 3u);
  for (size_t i = 0; i < first->at.size(); ++i) {
    EXPECT_GE(first->at[i], static_cast<float>(i) + 0.25f);
    EXPECT_LT(first->at[i], static_cast<float>(i) + 0.25f + kDt + 1e-5f);
  }
  // Long frames skip no event and repeat none.
  first->at.clear();
  dwtest::StepSeconds(scene, 2.0f, 0.4f);
  EXPECT_EQ(first->at.size(), 2u);
}

// An operation that advances the animator again fires the nested events in the middle of the
// outer list; the outer list must carry on with its own events afterwards.
class ReentryProbe : public dw::Component {
 public:
  Animator* animator = nullptr;
  std::vector<std::string> log;
  void Reenter() {
    log.push_back("Reenter");
    if (log.size() == 1) animator->Advance(0.95f);
  }
  void Ping() { log.push_back("Ping"); }
  void Pong() { log.push_back("Pong"); }
};

TEST_F(AnimatorTest, AnEventThatAdvancesTheAnimatorAgainKeepsTheOuterEvents) {
  dw::ComponentRegistry::Get()
      .Register<ReentryProbe>("AnimTestReentryProbe")
      .Operation("_Reenter", &ReentryProbe::Reenter)
      .Operation("_Ping", &ReentryProbe::Ping)
      .Operation("_Pong", &ReentryProbe::Pong);
  std::string error;
  animator->controller = dw::AnimatorController::Parse(R"({"states": [{"name": "a", "clip": "slide", "events": [
      {"at": 0.1, "operation": "_Reenter"}, {"at": 0.2, "operation": "_Ping"}, {"at": 0.7, "operation": "_Pong"}]}]})",
                                                       "Reentry.animator.json", &error);
  ASSERT_TRUE(animator->controller) << error;
  auto* probe = object->AddComponent<ReentryProbe>();
  probe->animator = animator;
  animator->Advance(0.3f);  // outer: Reenter, Ping; nested 0.3 -> 1.25: Pong, Reenter, Ping
  EXPECT_EQ(probe->log, (std::vector<std::string>{"Reenter", "Pong", "Reenter", "Ping", "Ping"}));
}

TEST_F(AnimatorTest, EventsStartFromThePlayedTimeAndANonLoopingEndFiresOnce) {
  auto* probe = object->AddComponent<EventProbe>();
  probe->animator = animator;
  animator->Play("a", -1, 0.5f);  // past the 0.25 event: nothing until the next loop
  Step(0.5f);
  EXPECT_TRUE(probe->at.empty());
  Step(0.3f);
  EXPECT_EQ(probe->at.size(), 1u);

  probe->at.clear();
  animator->Play("c", -1, 0);
  Step(3.0f);  // the clip ends at 1 s and holds
  EXPECT_EQ(probe->at.size(), 1u);
  EXPECT_NEAR(Root().z, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, EventWithoutReceiverAndUnknownNamesDoNotBreakPlayback) {
  animator->SetBool("nope", true);  // logged once, kept as a parameter
  EXPECT_TRUE(animator->GetBool("nope"));
  EXPECT_FALSE(animator->HasParameter("nope"));
  Step(1.5f);  // "_Ping" fires with no component to take it
  EXPECT_EQ(animator->CurrentStateName(), "a");
  EXPECT_NEAR(animator->NormalizedTime(), 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, PaletteGoesToSinksOfTheObjectAndChildrenAndJointsHaveWorldMatrices) {
  auto* own = object->AddComponent<PaletteProbe>();
  auto* child = scene.CreateObject("Mesh", &object->GetTransform());
  auto* childSink = child->AddComponent<PaletteProbe>();
  Step(4 * kDt);
  EXPECT_EQ(own->calls, childSink->calls);
  EXPECT_GE(own->calls, 4);
  ASSERT_EQ(own->last.size(), 2u);
  // Root moved by x = t: the palette carries that motion to the vertices.
  const Vec3 moved = Vec3(own->last[0] * dw::Vec4(0, 0, 0, 1));
  EXPECT_NEAR(moved.x, 4 * kDt, 1e-5f);

  object->GetTransform().SetPosition({10, 0, 0});
  object->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
  auto tip = animator->JointWorldMatrix("Tip");
  ASSERT_TRUE(tip.has_value());
  const Vec3 p = Vec3((*tip)[3]);
  EXPECT_NEAR(p.x, 10.0f, 1e-4f);
  EXPECT_NEAR(p.y, 1.0f, 1e-4f);
  EXPECT_NEAR(p.z, -4 * kDt, 1e-4f);  // the root's +X slide turned by the object's yaw
  EXPECT_FALSE(animator->JointWorldMatrix("Nope").has_value());
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectInsteadOfTheRoot) {
  animator->applyRootMotion = true;
  Step(2.5f);  // the slide clip travels 1 m per loop along x
  EXPECT_NEAR(object->GetTransform().Position().x, 2.5f, 1e-3f);
  EXPECT_NEAR(Root().x, 0.0f, 1e-5f);
}

TEST(AnimatorContentTest, FieldsLoadFromDataAndAnAnimatorWithoutModelUsesItsRig) {
  dw::RegisterAnimationComponents();
  dw::Resources::SetContentRoot(DW_CONTENT_DIR);
  const dw::TypeInfo* type = dw::ComponentRegistry::Get().Find("Animator");
  ASSERT_NE(type, nullptr);
  for (const char* field : {"controller", "model", "speed", "applyRootMotion"}) EXPECT_NE(type->FindField(field), nullptr) << field;

  dw::Time::Reset();
  dw::Scene scene("Rig");
  auto* a = scene.CreateObject("Pet")->AddComponent<Animator>();
  a->controller = dw::Resources::Load<dw::AnimatorController>("Models/Pet");
  ASSERT_TRUE(a->controller);
  a->Play("Run");
  dwtest::StepSeconds(scene, 0.2f);
  EXPECT_EQ(a->CurrentStateName(), "Run");
  ASSERT_NE(a->GetSkeleton(), nullptr);
  EXPECT_GE(a->GetSkeleton()->Size(), 15u);
  EXPECT_TRUE(a->JointWorldMatrix("Head").has_value());
}

}  // namespace

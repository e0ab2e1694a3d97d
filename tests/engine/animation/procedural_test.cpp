// The code-made clips must read as the motions they are named for: checked through joint
// positions over time, on the ordinary figure and the tall murderer proportions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/procedural_rig.h"

namespace {

using dw::Mat4;
using dw::Skeleton;
using dw::Vec3;

// Joint positions sampled over one clip, not the keyframe track of the same name in dw.
struct Track {
  std::vector<std::vector<Vec3>> at;  // [sample][joint] model-space positions
};

// Takes samples + 1 evenly spaced poses with both ends included: for 40 samples, index 0 is the
// start, 20 is half the duration and 40 is the end. Each pose begins again from the bind pose, so
// nothing carries over from one sample to the next.
Track Sweep(const Skeleton& sk, const dw::AnimationClip& clip, int samples = 60) {
  Track out;
  for (int i = 0; i <= samples; ++i) {
    std::vector<dw::JointPose> pose = sk.BindPose();
    clip.Sample(clip.duration * static_cast<float>(i) / static_cast<float>(samples), pose);
    std::vector<Mat4> m;
    sk.ModelMatrices(pose, m);
    std::vector<Vec3> p;
    for (const Mat4& j : m) p.emplace_back(j[3]);
    out.at.push_back(p);
  }
  return out;
}

// Changes height, arms, shoulders and posture together, so a clip that only suits the default
// proportions shows up in the foot and hand checks.
Skeleton Tall() {
  dw::HumanoidShape s;
  s.height = 2.2f;
  s.armLength = 1.4f;
  s.hunch = 0.2f;
  s.shoulderWidth = 1.45f;
  return dw::MakeHumanoidSkeleton(s);
}

TEST(ProceduralRigTest, EveryClipExistsForItsRigAndUnknownNamesDoNot) {
  const Skeleton human = dw::MakeHumanoidSkeleton();
  // An empty string from Validate means that it found no fault.
  EXPECT_EQ(human.Validate(), "");
  EXPECT_EQ(human.Size(), 19u);
  for (const std::string& name : dw::HumanoidClipNames()) {
    auto clip = dw::MakeProceduralClip("humanoid", name, human);
    ASSERT_TRUE(clip.has_value()) << name;
    EXPECT_EQ(clip->name, name);
  }
  const Skeleton pet = dw::MakeQuadrupedSkeleton();
  EXPECT_EQ(pet.Validate(), "");
  for (const std::string& name : dw::QuadrupedClipNames()) EXPECT_TRUE(dw::MakeProceduralClip("quadruped", name, pet)) << name;
  // An unknown clip name and an unknown rig both give an empty optional, so callers have to test
  // the result before using it.
  EXPECT_FALSE(dw::MakeProceduralClip("humanoid", "Run", human));
  EXPECT_FALSE(dw::MakeProceduralClip("spider", "walk", human));
}

TEST(ProceduralRigTest, FeetStayOnOrAboveTheGroundInEveryClip) {
  struct Case {
    const char* rig;
    Skeleton skeleton;
    std::vector<std::string> feet;
  };
  const std::vector<Case> cases = {
      {"humanoid", dw::MakeHumanoidSkeleton(), {"FootL", "FootR"}},
      {"humanoid", Tall(), {"FootL", "FootR"}},
      {"quadruped", dw::MakeQuadrupedSkeleton(), {"FrontFootL", "FrontFootR", "BackFootL", "BackFootR"}},
  };
  for (const Case& c : cases) {
    const auto& names = std::string(c.rig) == "humanoid" ? dw::HumanoidClipNames() : dw::QuadrupedClipNames();
    for (const std::string& name : names) {
      if (name == "death") continue;  // lying down: checked below
      const Track t = Sweep(c.skeleton, *dw::MakeProceduralClip(c.rig, name, c.skeleton));
      // Starts far above any foot, so the first sample replaces it.
      float lowest = 1e9f;
      for (const auto& sample : t.at)
        for (const std::string& f : c.feet) lowest = std::min(lowest, sample[static_cast<size_t>(c.skeleton.Find(f))].y);
      // Foot joints sit a little above the sole at rest; a foot may sink at most 2 cm below that.
      const float rest = t.at.size() ? Sweep(c.skeleton, dw::AnimationClip{}, 0).at[0][static_cast<size_t>(c.skeleton.Find(c.feet[0]))].y : 0;
      // The rest height comes from the first foot in the list and serves for all feet of the rig,
      // so they need the same height in the bind pose. If it were 0.08, for example, every foot
      // would have to stay above 0.06.
      EXPECT_GT(lowest, rest - 0.02f) << c.rig << " " << name;
    }
  }
}

TEST(ProceduralRigTest, WalkSwingsLegsAgainstArmsAndStepsTwicePerCycle) {
  for (const Skeleton& sk : {dw::MakeHumanoidSkeleton(), Tall()}) {
    const auto walk = dw::MakeHumanoidClip("walk", sk);
    const Track t = Sweep(sk, *walk, 40);
    const size_t footL = static_cast<size_t>(sk.Find("FootL")), handL = static_cast<size_t>(sk.Find("HandL"));
    const size_t hips = static_cast<size_t>(sk.Find("Hips"));
    // The counter adds up foot times hand over the cycle. A foot 0.3 ahead with the hand 0.2
    // behind adds -0.06, and so does the reverse half of the step; limbs swinging together would
    // add positive amounts.
    float footSpan = 0, counter = 0;
    for (const auto& s : t.at) {
      // Measured from the hips, so movement of the whole body does not count as swing.
      const float foot = s[footL].z - s[hips].z, hand = s[handL].z - s[hips].z;
      footSpan = std::max(footSpan, std::abs(foot));
      counter += foot * hand;  // negative when the left hand swings opposite the left foot
    }
    EXPECT_GT(footSpan, 0.25f);  // a real stride, not a shuffle
    EXPECT_LT(counter, 0);
    ASSERT_EQ(walk->events.size(), 2u);
    EXPECT_TRUE(walk->loop);
    // The loop closes: first and last poses match.
    for (size_t j = 0; j < sk.Size(); ++j) EXPECT_LT(glm::length(t.at.front()[j] - t.at.back()[j]), 1e-4f);
  }
}

TEST(ProceduralRigTest, AttackRaisesBothHandsOverTheHeadThenStrikesDownAndDeathEndsLying) {
  const Skeleton sk = Tall();
  const size_t head = static_cast<size_t>(sk.Find("Head"));
  const auto attack = dw::MakeHumanoidClip("attack", sk);
  // Returns model-space matrices for one moment of a clip, starting from the bind pose; column 3
  // of each is the joint position.
  auto poseAt = [&](const dw::AnimationClip& c, float time) {
    std::vector<dw::JointPose> pose = sk.BindPose();
    c.Sample(time, pose);
    std::vector<Mat4> m;
    sk.ModelMatrices(pose, m);
    return m;
  };
  // These two times are tied to the clip: hands up at 0.45 s, blow landed at 0.6 s, which is also
  // the event time checked below. Retiming the attack means changing them together.
  const auto raised = poseAt(*attack, 0.45f);
  const auto blow = poseAt(*attack, 0.6f);
  for (const char* hand : {"HandL", "HandR"}) {
    const size_t h = static_cast<size_t>(sk.Find(hand));
    EXPECT_GT(raised[h][3].y, raised[head][3].y) << hand;
    // Compared with the head of the raised pose, not of the blow, so a body that bends forward
    // does not shift the reference height.
    EXPECT_LT(blow[h][3].y, raised[head][3].y - 0.5f) << hand;
    EXPECT_GT(blow[h][3].z, 0.2f) << hand;  // in front of the body
  }
  // Hands meet above the head (a two-handed blow).
  EXPECT_LT(glm::length(Vec3(raised[static_cast<size_t>(sk.Find("HandL"))][3] - raised[static_cast<size_t>(sk.Find("HandR"))][3])), 0.45f);
  ASSERT_EQ(attack->events.size(), 1u);
  EXPECT_NEAR(attack->events[0].time, 0.6f, 1e-6f);

  const auto death = dw::MakeHumanoidClip("death", sk);
  EXPECT_FALSE(death->loop);
  // Sampled at the full duration because the clip does not loop, so its last pose is the one the
  // figure ends in.
  const auto lying = poseAt(*death, death->duration);
  for (const char* j : {"Head", "Chest", "Hips"}) EXPECT_LT(lying[static_cast<size_t>(sk.Find(j))][3].y, 0.45f) << j;
}

}  // namespace

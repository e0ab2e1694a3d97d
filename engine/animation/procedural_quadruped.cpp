// The placeholder pets: a four-legged skeleton and its three clips. Angles in degrees over the
// bind pose; for a leg hanging down, negative x swings it forward.
#include <cmath>

#include "engine/animation/procedural_bake.h"
#include "engine/animation/procedural_rig.h"

namespace dw {
namespace {

using procedural::AddJoint;
using procedural::Key;
using procedural::kTau;
using procedural::PoseDelta;
using procedural::Rot;

// Reads back the height that MakeQuadrupedSkeleton puts in the Hips translation, so Run and Jump
// can scale their root motion to the animal. Without a Hips joint it falls back to 0.32, the
// default of QuadrupedShape; the floor of 0.05 keeps hips at or below zero from cancelling or
// reversing that motion.
float ShoulderHeight(const Skeleton& s) {
  const int hips = s.Find("Hips");
  if (hips < 0) return 0.32f;
  return std::max(s.joints[static_cast<size_t>(hips)].bind.translation.y, 0.05f);
}

// Breathing takes one cycle in 2.4 s and the wag three, so both meet at the end of the 2.4 s clip.
// The head's turn covers half of its 4.8 s cycle: 0 at the start, 12 degrees at 1.2 s and 0 again
// at 2.4 s.
PoseDelta IdleA(float t) {
  const float breath = std::sin(kTau * t / 2.4f);
  const float wag = std::sin(kTau * t / 0.8f);
  PoseDelta p;
  p.Add("Spine", {1.2f * breath, 0, 0});
  p.Add("Chest", {-1.0f * breath, 0, 0});
  p.Add("Neck", {-4 + 2 * breath, 0, 0});
  p.Add("Head", {3, 12 * std::sin(kTau * t / 4.8f), 4 * std::sin(kTau * t / 2.4f)});
  p.Add("Tail1", {18, 14 * wag, 0});
  // Runs 0.8 radians behind Tail1, about 0.1 s of the 0.8 s wag, so the bend travels down the
  // tail.
  p.Add("Tail2", {6, 10 * std::sin(kTau * t / 0.8f - 0.8f), 0});
  return p;
}

// A trot: diagonal pairs move together, two strides per 0.5 s cycle.
PoseDelta Run(float t, float h) {
  // One full turn takes 0.5 s, the length MakeQuadrupedClip bakes; change both together or the
  // loop will jump.
  const float ph = kTau * t / 0.5f;
  PoseDelta p;
  struct Leg {
    const char* upper;
    const char* lower;
    const char* foot;
    float phase;
    bool front;
  };
  // The second diagonal pair runs half a turn after the first. Each back leg leads its front
  // partner by 0.1 radians, about 0.008 s, so the two paws don't move in exact unison.
  const Leg legs[] = {{"FrontUpperLegL", "FrontLowerLegL", "FrontFootL", 0, true},
                      {"BackUpperLegR", "BackLowerLegR", "BackFootR", 0.1f, false},
                      {"FrontUpperLegR", "FrontLowerLegR", "FrontFootR", kTau / 2, true},
                      {"BackUpperLegL", "BackLowerLegL", "BackFootL", kTau / 2 + 0.1f, false}};
  for (const Leg& l : legs) {
    const float sw = std::sin(ph + l.phase);
    // Positive while the hip angle is falling, which is the forward swing, and zero while the leg
    // pushes back. Squaring it below lets the knee bend start and end without a sudden change of
    // speed.
    const float lift = std::max(0.0f, std::cos(ph + l.phase));
    const float hip = -34 * sw;
    // Front wrists fold backwards, back hocks forwards, while the paw is in the air.
    const float knee = l.front ? 50 * lift * lift : -45 * lift * lift;
    p.Add(l.upper, {hip, 0, 0});
    p.Add(l.lower, {knee + (l.front ? 4.0f : -6.0f), 0, 0});
    // Undoes 70% of the swing and bend above it, so the paw stays nearer to level. For a front leg
    // at phase 0 the hip is 0 and the knee 50, which gives -35 degrees; the constant 4 or -6 of
    // the lower leg is left out.
    p.Add(l.foot, {-0.7f * (hip + knee), 0, 0});
  }
  // Two bounces per cycle, one for each diagonal pair, highest when the legs pass the vertical.
  // With h = 0.32 the body moves about 0.01 m up and down.
  p.root = {0, 0.03f * h * std::cos(2 * ph), 0};
  p.Add("Spine", {3 * std::sin(2 * ph), 0, 0});
  p.Add("Chest", {-2 * std::sin(2 * ph), 0, 0});
  p.Add("Neck", {-10 - 3 * std::sin(2 * ph), 0, 0});
  // The swing of 3 degrees is opposite to the neck's, so the two add up to a constant -2 and the
  // head doesn't nod with the neck.
  p.Add("Head", {8 + 3 * std::sin(2 * ph), 0, 0});
  p.Add("Tail1", {28, 8 * std::sin(ph), 0});
  p.Add("Tail2", {-10, 10 * std::sin(ph - 0.7f), 0});
  return p;
}

// Crouch, spring, stretched flight, front paws reaching to land.
std::vector<Key> QuadrupedJumpKeys(float h) {
  PoseDelta crouch;
  // The front angles add up to zero (-22 + 42 - 20), so those paws keep their rest angle while the
  // legs fold; the back ones add up to -5.
  crouch.rot = {{"FrontUpperLegL", {-22, 0, 0}}, {"FrontUpperLegR", {-22, 0, 0}}, {"FrontLowerLegL", {42, 0, 0}},
                {"FrontLowerLegR", {42, 0, 0}}, {"FrontFootL", {-20, 0, 0}}, {"FrontFootR", {-20, 0, 0}}, {"BackUpperLegL", {-35, 0, 0}}, {"BackUpperLegR", {-35, 0, 0}},
                {"BackLowerLegL", {40, 0, 0}}, {"BackLowerLegR", {40, 0, 0}}, {"BackFootL", {-10, 0, 0}},
                {"BackFootR", {-10, 0, 0}}, {"Spine", {6, 0, 0}}, {"Tail1", {10, 0, 0}}};
  crouch.root = {0, -0.03f * h, 0};
  PoseDelta spring;
  // Hips is the root, so its -18 degrees tilts the whole body nose up, and the leg angles come on
  // top of that.
  spring.rot = {{"Hips", {-18, 0, 0}}, {"FrontUpperLegL", {-50, 0, 0}}, {"FrontUpperLegR", {-45, 0, 0}},
                {"FrontLowerLegL", {70, 0, 0}}, {"FrontLowerLegR", {65, 0, 0}}, {"BackUpperLegL", {45, 0, 0}},
                {"BackUpperLegR", {45, 0, 0}}, {"BackLowerLegL", {-10, 0, 0}}, {"BackLowerLegR", {-10, 0, 0}},
                {"BackFootL", {30, 0, 0}}, {"BackFootR", {30, 0, 0}}, {"Neck", {-12, 0, 0}}, {"Tail1", {30, 0, 0}}};
  spring.root = {0, 0.35f * h, 0};
  PoseDelta reach;
  reach.rot = {{"Hips", {0, 0, 0}}, {"FrontUpperLegL", {-40, 0, 0}}, {"FrontUpperLegR", {-35, 0, 0}},
               {"FrontLowerLegL", {10, 0, 0}}, {"FrontLowerLegR", {10, 0, 0}}, {"BackUpperLegL", {10, 0, 0}},
               {"BackUpperLegR", {10, 0, 0}}, {"BackLowerLegL", {30, 0, 0}}, {"BackLowerLegR", {30, 0, 0}},
               {"Neck", {6, 0, 0}}, {"Tail1", {20, 0, 0}}};
  reach.root = {0, 0.25f * h, 0};
  // The empty poses at both ends start and finish the jump in the bind pose. The last time has to
  // match the 0.7 s that MakeQuadrupedClip bakes.
  return {{0.0f, {}}, {0.15f, crouch}, {0.35f, spring}, {0.55f, reach}, {0.7f, {}}};
}

}  // namespace

// Parents are given as literal indices, so the order of the AddJoint calls matters: Hips 0, Spine
// 1, Chest 2, Neck 3, Head 4, Tail1 5, Tail2 6. A joint inserted among them shifts the later
// numbers.
Skeleton MakeQuadrupedSkeleton(const QuadrupedShape& shape) {
  const float h = shape.shoulderHeight;
  const float len = shape.bodyLength;
  Skeleton sk;
  AddJoint(sk, "Hips", -1, {0, h, -0.5f * len});
  AddJoint(sk, "Spine", 0, {0, 0.02f * h, 0.5f * len});
  AddJoint(sk, "Chest", 1, {0, 0.0f, 0.5f * len});
  AddJoint(sk, "Neck", 2, {0, 0.12f * h, 0.08f * len});
  // The direction has a length of almost exactly 1, so neckLength is the real distance from neck
  // to head.
  AddJoint(sk, "Head", 3, Vec3(0, 0.75f, 0.66f) * shape.neckLength);
  AddJoint(sk, "Tail1", 0, {0, 0.08f * h, -0.06f * len});
  AddJoint(sk, "Tail2", 5, {0, 0.0f, -0.5f * shape.tailLength});
  // Together 0.92 of h, which leaves room for the paw under the foot joint. A back foot ends at h
  // * (1 - 0.06 - 0.44 - 0.42) = 0.08h; a front one is 0.02h higher because the chest is.
  const float upper = 0.5f * h, lower = 0.42f * h;
  for (int end = 0; end < 2; ++end) {
    const std::string e = end == 0 ? "Front" : "Back";
    const int parent = end == 0 ? 2 : 0;
    for (int side = 0; side < 2; ++side) {
      const float x = side == 0 ? -1.0f : 1.0f;
      const std::string n = side == 0 ? "L" : "R";
      AddJoint(sk, e + "UpperLeg" + n, parent, {x * shape.hipWidth, -0.06f * h, 0});
      const int u = static_cast<int>(sk.joints.size()) - 1;
      AddJoint(sk, e + "LowerLeg" + n, u, {0, -upper + 0.06f * h, 0});
      // The lower leg was added right after the upper one, so its index is u + 1.
      AddJoint(sk, e + "Foot" + n, u + 1, {0, -lower, 0});
    }
  }
  // Needs the finished joint list: a joint added or moved after this would have a stale inverse
  // bind matrix.
  sk.ComputeInverseBind();
  return sk;
}

const std::vector<std::string>& QuadrupedClipNames() {
  static const std::vector<std::string> names{"Idle_A", "Run", "Jump"};
  return names;
}

std::optional<AnimationClip> MakeQuadrupedClip(std::string_view name, const Skeleton& skeleton) {
  using procedural::Bake;
  const float h = ShoulderHeight(skeleton);
  if (name == "Idle_A") return Bake("Idle_A", 2.4f, true, skeleton, [](float t) { return IdleA(t); });
  if (name == "Run") return Bake("Run", 0.5f, true, skeleton, [h](float t) { return Run(t, h); });
  if (name == "Jump") {
    const std::vector<Key> keys = QuadrupedJumpKeys(h);
    // The lambda holds a reference to the local keys, so it must not be called after this block
    // ends.
    return Bake("Jump", 0.7f, false, skeleton, [&keys](float t) { return procedural::Interpolate(keys, t); });
  }
  return std::nullopt;
}

std::optional<AnimationClip> MakeProceduralClip(std::string_view rig, std::string_view clipName, const Skeleton& skeleton) {
  if (rig == "humanoid") return MakeHumanoidClip(clipName, skeleton);
  if (rig == "quadruped") return MakeQuadrupedClip(clipName, skeleton);
  return std::nullopt;
}

}  // namespace dw

// The placeholder humanoid: skeleton and its eight clips. Angles in degrees over the bind pose
// (see procedural_bake.h for the axes); distances are for a 1.8 m figure and scale with the hips.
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

// Height of the hips above the model origin in the bind pose, from which the clips derive their
// distance scale. A skeleton without "Hips" counts as 0.95, which gives scale 1, and the floor of
// 0.1 keeps the scale positive.
float HipHeight(const Skeleton& s) {
  const int hips = s.Find("Hips");
  if (hips < 0) return 0.95f;
  std::vector<Mat4> model;
  s.ModelMatrices(s.BindPose(), model);
  return std::max(model[static_cast<size_t>(hips)][3].y, 0.1f);
}

// Both arms hanging relaxed, elbows soft.
void RelaxedArms(PoseDelta& p) {
  p.Add("UpperArmL", {0, 0, -4});
  p.Add("UpperArmR", {0, 0, 4});
  p.Add("LowerArmL", {-8, 0, 0});
  p.Add("LowerArmR", {-8, 0, 0});
}

// The right hand held forward at waist height, as if gripping a tool.
void WeaponArm(PoseDelta& p, float sway) {
  // Assigns instead of adding, so it replaces whatever the pose already holds for these three
  // joints. Call it after RelaxedArms or Idle, or their angles would be added on top.
  p.rot["UpperArmR"] = {-32 + sway, 0, 6};
  p.rot["LowerArmR"] = {-58 + sway * 0.5f, 0, 0};
  p.rot["HandR"] = {10, 0, 0};
}

// `t` is in seconds and `s` scales distances. `breath` completes one cycle in the 3 s clip. `look`
// completes half of one: it rises from 0 to 1 at 1.5 s and is back at 0 at 3 s, so the head turns
// to one side and returns in time for the loop.
PoseDelta Idle(float t, float s) {
  const float breath = std::sin(kTau * t / 3.0f);
  const float look = std::sin(kTau * t / 6.0f);
  PoseDelta p;
  RelaxedArms(p);
  // The factor runs from 0 to 2, so the hips sink by up to 0.012 * s and never rise above their
  // bind height.
  p.root = {0, -0.006f * s * (1 + breath), 0};
  p.Add("Spine", {1.0f * breath, 0, 0});
  p.Add("Chest", {-1.5f * breath, 0, 0});
  p.Add("ShoulderL", {0, 0, -1.0f * breath});
  p.Add("ShoulderR", {0, 0, 1.0f * breath});
  p.Add("UpperArmL", {2.0f * breath, 0, 0});
  p.Add("UpperArmR", {2.0f * breath, 0, 0});
  p.Add("Neck", {1.0f * breath, 0, 0});
  p.Add("Head", {0, 6.0f * look, 0});
  // The left leg is slightly bent; -2 + 4 - 2 = 0, so the sole stays level.
  p.Add("UpperLegL", {-2, 0, 0});
  p.Add("LowerLegL", {4, 0, 0});
  p.Add("FootL", {-2, 0, 0});
  return p;
}

// One full cycle (two steps) per second; phase 0 is the left leg passing under the body.
PoseDelta Walk(float t, float s, bool armed) {
  const float ph = kTau * t;
  const float sw = std::sin(ph);
  PoseDelta p;
  // Negative x swings a leg forward: at t = 0.25 `sw` is 1, the left leg is 28 degrees ahead and
  // the right 28 behind.
  const float hipL = -28 * sw, hipR = 28 * sw;
  // A knee bends while its leg passes under the body and is nearly straight at full reach. The
  // left one is at 6 + 52 = 58 degrees at t = 0 and at 6 from 0.25 to 0.75, while the right one
  // does its bending. Squaring the lift eases the bend in and out.
  const float liftL = std::max(0.0f, std::cos(ph)), liftR = std::max(0.0f, -std::cos(ph));
  const float kneeL = 6 + 52 * liftL * liftL, kneeR = 6 + 52 * liftR * liftR;
  p.Add("UpperLegL", {hipL, 0, 0});
  p.Add("UpperLegR", {hipR, 0, 0});
  p.Add("LowerLegL", {kneeL, 0, 0});
  p.Add("LowerLegR", {kneeR, 0, 0});
  // The foot takes back 60% of the leg's combined pitch, so the toes do not point straight down:
  // at t = 0 the left foot gets -0.6 * 58 = -34.8.
  p.Add("FootL", {-0.6f * (hipL + kneeL), 0, 0});
  p.Add("FootR", {-0.6f * (hipR + kneeR), 0, 0});
  // Twice the phase, as the body bobs once per step: highest when a leg passes under it, lowest
  // with the legs spread.
  p.root = {0, 0.018f * s * std::cos(2 * ph), 0};
  // The turns about Y from hips to head are 6, -4, -6 and 4 times `sw`. They add up to 0, so the
  // shoulders counter the hips while the face stays about forward.
  p.Add("Hips", {0, 6 * sw, 2 * std::cos(ph)});
  p.Add("Spine", {4, -4 * sw, 0});
  p.Add("Chest", {2, -6 * sw, 0});
  p.Add("Head", {-3, 4 * sw, 0});
  RelaxedArms(p);
  // Positive x swings the arm back, so the left arm is behind while the left leg is ahead. The
  // elbow bends further on the forward swing: at `sw` = -1 it gets -24 on top of the relaxed -8.
  p.Add("UpperArmL", {22 * sw, 0, 0});
  p.Add("LowerArmL", {-10 - 14 * std::max(0.0f, -sw), 0, 0});
  if (armed) {
    WeaponArm(p, 4 * sw);
  } else {
    p.Add("UpperArmR", {-22 * sw, 0, 0});
    p.Add("LowerArmR", {-10 - 14 * std::max(0.0f, sw), 0, 0});
  }
  return p;
}

PoseDelta Waving(float t) {
  // The hand waves twice and the spine sways once in the 1.2 s clip, so both end where they began
  // and the loop joins up.
  const float wave = std::sin(kTau * t / 0.6f);
  PoseDelta p;
  p.Add("UpperArmL", {0, 0, -4});
  p.Add("LowerArmL", {-8, 0, 0});
  p.rot["ShoulderR"] = {0, 0, 10};
  p.rot["UpperArmR"] = {-10, 0, 140};
  // Swings the forearm between -3 and 53 degrees.
  p.rot["LowerArmR"] = {0, 0, 25 + 28 * wave};
  p.rot["HandR"] = {0, 0, 8 * wave};
  p.Add("Chest", {0, 0, -3});
  p.Add("Head", {0, 8, 5});
  p.Add("Spine", {0, 2 * std::sin(kTau * t / 1.2f), 0});
  return p;
}

// Two-handed overhead strike: wind-up, blow at 0.6 s, recovery.
std::vector<Key> AttackKeys(float s) {
  PoseDelta rest;
  RelaxedArms(rest);
  PoseDelta raise;
  raise.rot = {{"UpperArmL", {-165, 0, -16}}, {"UpperArmR", {-165, 0, 16}}, {"LowerArmL", {-45, 0, 0}},
               {"LowerArmR", {-45, 0, 0}}, {"Spine", {-8, 0, 0}}, {"Chest", {-10, 0, 0}}, {"Head", {-6, 0, 0}},
               {"UpperLegL", {-18, 0, 0}}, {"LowerLegL", {12, 0, 0}}, {"FootL", {6, 0, 0}},
               {"UpperLegR", {10, 0, 0}}, {"LowerLegR", {8, 0, 0}}, {"FootR", {-10, 0, 0}}};
  PoseDelta blow;
  blow.rot = {{"UpperArmL", {-38, 0, 14}}, {"UpperArmR", {-38, 0, -14}}, {"LowerArmL", {-8, 0, 0}},
              {"LowerArmR", {-8, 0, 0}}, {"HandL", {-15, 0, 0}}, {"HandR", {-15, 0, 0}}, {"Spine", {16, 0, 0}},
              {"Chest", {14, 0, 0}}, {"Head", {8, 0, 0}}, {"UpperLegL", {-30, 0, 0}}, {"LowerLegL", {34, 0, 0}},
              {"FootL", {-4, 0, 0}}, {"UpperLegR", {16, 0, 0}}, {"LowerLegR", {22, 0, 0}}, {"FootR", {-30, 0, 0}}};
  blow.root = {0, -0.045f * s, 0.05f * s};
  // Copied after `blow` is complete, root offset included, so joints not overridden here hold
  // still through the follow-through.
  PoseDelta follow = blow;
  follow.rot["UpperArmL"] = {-28, 0, 16};
  follow.rot["UpperArmR"] = {-28, 0, -16};
  follow.rot["Spine"] = {20, 0, 0};
  // Starts and ends at `rest`, which the looping clip needs. Joints missing from `rest`, such as
  // the spine, blend from and to zero.
  return {{0.0f, rest}, {0.45f, raise}, {0.6f, blow}, {0.8f, follow}, {1.2f, rest}};
}

// Knees give, then the body topples backwards and lies face up where it stood.
std::vector<Key> DeathKeys(float s, float hipY) {
  PoseDelta stand;
  RelaxedArms(stand);
  PoseDelta buckle;
  buckle.rot = {{"Hips", {-12, 0, 4}}, {"UpperLegL", {-50, 0, 0}}, {"UpperLegR", {-40, 0, 0}}, {"LowerLegL", {75, 0, 0}},
                {"LowerLegR", {65, 0, 0}}, {"FootL", {-20, 0, 0}}, {"FootR", {-20, 0, 0}}, {"Spine", {18, 0, 0}},
                {"Chest", {10, 0, 0}}, {"Head", {22, 0, 0}}, {"UpperArmL", {-35, 0, -20}}, {"UpperArmR", {-25, 0, 25}},
                {"LowerArmL", {-30, 0, 0}}, {"LowerArmR", {-40, 0, 0}}};
  buckle.root = {0, -0.28f * s, -0.05f * s};
  PoseDelta down;
  down.rot = {{"Hips", {-90, 0, 6}}, {"UpperLegL", {-6, 0, -4}}, {"UpperLegR", {-14, 0, 6}}, {"LowerLegL", {12, 0, 0}},
              {"LowerLegR", {24, 0, 0}}, {"FootL", {-40, 0, 0}}, {"FootR", {-35, 0, 0}}, {"Spine", {-4, 0, 0}},
              {"Chest", {-2, 0, 0}}, {"Head", {-12, 20, 0}}, {"UpperArmL", {-20, 0, -65}}, {"UpperArmR", {-10, 0, 55}},
              {"LowerArmL", {-25, 0, 0}}, {"LowerArmR", {-15, 0, 0}}};
  // Brings the hips down to 0.13 * s above the ground: for hipY 0.95 and scale 1 the root drops by
  // 0.82. The backward shift is close to the leg length, so the feet end near where they stood.
  down.root = {0, -(hipY - 0.13f * s), -0.85f * s};
  PoseDelta bounce = down;
  bounce.rot["Hips"] = {-84, 0, 6};
  bounce.rot["Head"] = {-4, 20, 0};
  bounce.root.y += 0.03f * s;
  // `down` appears twice at the end to hold the body still from 1.3 s to 1.6 s after the small
  // bounce.
  return {{0.0f, stand}, {0.35f, buckle}, {0.95f, down}, {1.1f, bounce}, {1.3f, down}, {1.6f, down}};
}

// Take-off, tucked flight, legs reaching for the ground; held at the end while airborne.
std::vector<Key> JumpKeys(float s) {
  PoseDelta rest;
  RelaxedArms(rest);
  PoseDelta crouch;
  crouch.rot = {{"UpperLegL", {-35, 0, 0}}, {"UpperLegR", {-35, 0, 0}}, {"LowerLegL", {60, 0, 0}}, {"LowerLegR", {60, 0, 0}},
                {"FootL", {-25, 0, 0}}, {"FootR", {-25, 0, 0}}, {"Spine", {14, 0, 0}}, {"UpperArmL", {30, 0, -8}},
                {"UpperArmR", {30, 0, 8}}, {"LowerArmL", {-10, 0, 0}}, {"LowerArmR", {-10, 0, 0}}};
  crouch.root = {0, -0.08f * s, 0};
  PoseDelta tuck;
  tuck.rot = {{"UpperLegL", {-60, 0, 0}}, {"UpperLegR", {-45, 0, 0}}, {"LowerLegL", {85, 0, 0}}, {"LowerLegR", {70, 0, 0}},
              {"FootL", {10, 0, 0}}, {"FootR", {10, 0, 0}}, {"Spine", {4, 0, 0}}, {"UpperArmL", {-110, 0, -20}},
              {"UpperArmR", {-110, 0, 20}}, {"LowerArmL", {-30, 0, 0}}, {"LowerArmR", {-30, 0, 0}}, {"Head", {-8, 0, 0}}};
  PoseDelta reach;
  reach.rot = {{"UpperLegL", {-25, 0, 0}}, {"UpperLegR", {-10, 0, 0}}, {"LowerLegL", {30, 0, 0}}, {"LowerLegR", {20, 0, 0}},
               {"FootL", {-5, 0, 0}}, {"FootR", {-5, 0, 0}}, {"Spine", {6, 0, 0}}, {"UpperArmL", {-40, 0, -40}},
               {"UpperArmR", {-40, 0, 40}}, {"LowerArmL", {-20, 0, 0}}, {"LowerArmR", {-20, 0, 0}}};
  // No key lifts the root above its bind height, so the clip carries the pose of a jump but not
  // its rise. The doubled `reach` holds the last 0.05 s.
  return {{0.0f, rest}, {0.12f, crouch}, {0.4f, tuck}, {0.75f, reach}, {0.8f, reach}};
}

}  // namespace

Skeleton MakeHumanoidSkeleton(const HumanoidShape& shape) {
  // Fixed lengths below are for a 1.8 m figure and multiplied by `s`; the shape factors stretch
  // single parts on top of that.
  const float s = shape.height / 1.8f;
  const float leg = shape.legLength;
  const float arm = shape.armLength;
  const float upperLeg = 0.44f * s * leg, lowerLeg = 0.43f * s * leg, ankle = 0.08f * s;
  const float hipY = ankle + upperLeg + lowerLeg;
  // The torso keeps the figure's height: a longer leg shortens the spine.
  const float torso = shape.height - hipY - 0.30f * s * shape.headSize;
  const float hunch = shape.hunch;
  Skeleton sk;
  // Parents are given as literal indices: Hips 0, Spine 1, Chest 2, Neck 3. Inserting or moving a
  // joint here means renumbering these, the `chest` constant and the legs' parent 0.
  AddJoint(sk, "Hips", -1, {0, hipY, 0});
  AddJoint(sk, "Spine", 0, {0, 0.22f * torso, 0.1f * hunch});
  AddJoint(sk, "Chest", 1, {0, 0.36f * torso, 0.35f * hunch});
  AddJoint(sk, "Neck", 2, {0, 0.42f * torso, 0.4f * hunch});
  // Hunching lowers the head by at most 30%, however large `hunch` is.
  AddJoint(sk, "Head", 3, {0, 0.09f * s * shape.headSize * (1 - std::min(hunch, 0.3f)), 0.15f * hunch});
  const float shoulderY = 0.34f * torso;
  const float clavicle = 0.13f * s * shape.shoulderWidth;
  const Vec3 armDir = glm::normalize(Vec3(0.10f, -1, 0.0f));
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -1.0f : 1.0f;
    const std::string n = side == 0 ? "L" : "R";
    const int chest = 2;
    AddJoint(sk, "Shoulder" + n, chest, {x * 0.05f * s, shoulderY, 0});
    // Index of the joint just added. The upper and lower arm follow at +1 and +2, so the order of
    // these four calls matters.
    const int shoulder = static_cast<int>(sk.joints.size()) - 1;
    AddJoint(sk, "UpperArm" + n, shoulder, {x * clavicle, 0, 0});
    // A unit vector pointing down and slightly outward, mirrored by `x`, so the lengths below are
    // the true bone lengths.
    const Vec3 d{x * armDir.x, armDir.y, armDir.z};
    AddJoint(sk, "LowerArm" + n, shoulder + 1, d * (0.30f * s * arm));
    AddJoint(sk, "Hand" + n, shoulder + 2, d * (0.27f * s * arm));
  }
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -1.0f : 1.0f;
    const std::string n = side == 0 ? "L" : "R";
    AddJoint(sk, "UpperLeg" + n, 0, {x * 0.095f * s, -0.04f * s, 0});
    const int upper = static_cast<int>(sk.joints.size()) - 1;
    // Gives back the 0.04 * s by which the hip joint sits below "Hips". The knee is then exactly
    // `upperLeg` below the hips, and the foot joint ends at the `ankle` height.
    AddJoint(sk, "LowerLeg" + n, upper, {0, -upperLeg + 0.04f * s, 0});
    AddJoint(sk, "Foot" + n, upper + 1, {0, -lowerLeg, 0});
  }
  // Has to come last, once every joint has its bind offset.
  sk.ComputeInverseBind();
  return sk;
}

// These are exactly the names MakeHumanoidClip accepts; a new clip needs an entry here and a
// branch there. The list is built on first use and the reference stays valid until the program
// exits.
const std::vector<std::string>& HumanoidClipNames() {
  static const std::vector<std::string> names{"walk", "idle", "attack", "waving", "walkWeapon", "idleWeapon", "death", "jump"};
  return names;
}

// Returns nullopt for an unknown name. Joints are matched by name, so the skeleton need not come
// from MakeHumanoidSkeleton.
std::optional<AnimationClip> MakeHumanoidClip(std::string_view name, const Skeleton& skeleton) {
  using procedural::Bake;
  using procedural::Interpolate;
  const float hipY = HipHeight(skeleton);
  // 0.95 is the hip height of the default 1.8 m shape. Hips at 0.475 give 0.5 and halve the root
  // motion; angles are not scaled.
  const float s = hipY / 0.95f;
  AnimationClip clip;
  if (name == "idle") {
    clip = Bake("idle", 3.0f, true, skeleton, [s](float t) { return Idle(t, s); });
  } else if (name == "idleWeapon") {
    clip = Bake("idleWeapon", 3.0f, true, skeleton, [s](float t) {
      PoseDelta p = Idle(t, s);
      // The sway's period equals the clip length, so the loop has no jump.
      WeaponArm(p, 1.5f * std::sin(kTau * t / 3.0f));
      return p;
    });
  } else if (name == "walk" || name == "walkWeapon") {
    const bool armed = name == "walkWeapon";
    clip = Bake(std::string(name), 1.0f, true, skeleton, [s, armed](float t) { return Walk(t, s, armed); });
    // The moments of widest stride, when `sw` in Walk is 1 and then -1: first the left leg is
    // forward, then the right.
    clip.events = {{0.25f, "_Step"}, {0.75f, "_Step"}};
  } else if (name == "waving") {
    clip = Bake("waving", 1.2f, true, skeleton, [](float t) { return Waving(t); });
  } else if (name == "attack") {
    const std::vector<Key> keys = AttackKeys(s);
    // Capturing `keys` by reference works because Bake takes its samples before it returns and the
    // clip keeps no link to the function.
    clip = Bake("attack", 1.2f, true, skeleton, [&keys](float t) { return Interpolate(keys, t); });
    // Matches the time of the `blow` key in AttackKeys; move both together.
    clip.events = {{0.6f, "_Kick"}};
  } else if (name == "death") {
    const std::vector<Key> keys = DeathKeys(s, hipY);
    // Does not loop, as its last key differs from its first: looping would snap the body upright.
    clip = Bake("death", 1.6f, false, skeleton, [&keys](float t) { return Interpolate(keys, t); });
  } else if (name == "jump") {
    const std::vector<Key> keys = JumpKeys(s);
    clip = Bake("jump", 0.8f, false, skeleton, [&keys](float t) { return Interpolate(keys, t); });
  } else {
    return std::nullopt;
  }
  return clip;
}

}  // namespace dw

#include "tools/genmodels/train_monster.h"

#include <cmath>
#include <string>

namespace genmodels {
namespace {

constexpr float kBodyHeight = 3.2f;  // boiler axis above the ground [m]
constexpr int kLegs = 8;

void AddJoint(dw::Skeleton& sk, const std::string& name, int parent, Vec3 at) {
  dw::Joint j;
  j.name = name;
  j.parent = parent;
  j.bind.translation = at;
  sk.joints.push_back(j);
}

Quat Rot(Vec3 axis, float degrees) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

// Leg i: side (-1 left, +1 right) and place along the body (front first).
float LegSide(int i) { return i % 2 == 0 ? -1.0f : 1.0f; }
float LegZ(int i) { return 2.6f - 1.7f * static_cast<float>(i / 2); }

// Joints: 0 Body, 1 Head (the smokebox with the jaw), then per leg a hip and a knee.
dw::Skeleton Skeleton() {
  dw::Skeleton sk;
  AddJoint(sk, "Body", -1, {0, kBodyHeight, 0});
  AddJoint(sk, "Head", 0, {0, 0.1f, 3.4f});
  for (int i = 0; i < kLegs; ++i) {
    const float s = LegSide(i);
    AddJoint(sk, "Hip" + std::to_string(i), 0, {s * 1.1f, -0.3f, LegZ(i)});
    AddJoint(sk, "Knee" + std::to_string(i), 2 + 2 * i, {s * 2.2f, 1.4f, 0});
  }
  sk.ComputeInverseBind();
  return sk;
}

Vec3 ModelPos(const dw::Skeleton& sk, int joint) {
  std::vector<dw::Mat4> m;
  sk.ModelMatrices(sk.BindPose(), m);
  return Vec3(m[static_cast<size_t>(joint)][3]);
}

// A looping clip from a function of the phase (0..1) giving each joint's rotation off its bind.
template <class F>
dw::AnimationClip Clip(const std::string& name, float duration, bool loop, const dw::Skeleton& sk, F rotationAt,
                       float bodyBob = 0, float bodyPitch = 0) {
  dw::AnimationClip c;
  c.name = name;
  c.duration = duration;
  c.loop = loop;
  constexpr int kKeys = 12;
  for (size_t j = 0; j < sk.joints.size(); ++j) {
    dw::JointChannel ch;
    ch.joint = static_cast<int>(j);
    for (int k = 0; k <= kKeys; ++k) {
      const float phase = static_cast<float>(k) / kKeys;
      const float t = phase * duration;
      Quat r = rotationAt(static_cast<int>(j), phase) * sk.joints[j].bind.rotation;
      Vec3 p = sk.joints[j].bind.translation;
      if (j == 0) {
        p.y += bodyBob * std::sin(phase * 4 * 3.14159265f);
        r = Rot({1, 0, 0}, -bodyPitch * std::sin(phase * 3.14159265f)) * r;
      }
      ch.rotation.Add(t, r);
      ch.translation.Add(t, p);
    }
    c.channels.push_back(std::move(ch));
  }
  return c;
}

}  // namespace

CharacterModel MakeTrainMonster() {
  CharacterModel cm;
  cm.skeleton = Skeleton();
  const dw::Skeleton& sk = cm.skeleton;
  cm.desc.name = "ChooChooCharlie";
  Primitive iron{"body", {0.14f, 0.13f, 0.14f}};
  Primitive rust{"trim", {0.45f, 0.16f, 0.08f}};
  Primitive flesh{"legs", {0.1f, 0.08f, 0.07f}};
  Primitive glow{"eyes", {1.0f, 0.85f, 0.4f}};
  MeshBuilder body(iron), trim(rust), legs(flesh), eyes(glow);
  const Vec3 c = ModelPos(sk, 0);
  const Skin bodySkin = Skin::Rigid(0), headSkin = Skin::Rigid(1);
  const Quat alongZ = Rot({1, 0, 0}, 90);
  // The boiler, the cab behind it, the chimney and steam dome on top, buffers and a cowcatcher.
  body.Cylinder(c + Vec3(0, 0.1f, -1.2f), c + Vec3(0, 0.1f, 3.0f), 1.05f, 1.05f, bodySkin, 16);
  body.Box(c + Vec3(0, 0.55f, -2.4f), {1.25f, 1.3f, 1.1f}, Quat(1, 0, 0, 0), bodySkin);
  trim.Box(c + Vec3(0, 1.95f, -2.4f), {1.4f, 0.12f, 1.25f}, Quat(1, 0, 0, 0), bodySkin);
  body.Cylinder(c + Vec3(0, 0.9f, 2.2f), c + Vec3(0, 2.2f, 2.2f), 0.28f, 0.42f, bodySkin, 10);
  body.Ellipsoid(c + Vec3(0, 1.1f, 0.6f), {0.45f, 0.35f, 0.45f}, Quat(1, 0, 0, 0), bodySkin);
  for (float z : {-0.4f, 0.9f, 2.2f}) trim.Torus(c + Vec3(0, 0.1f, z), {0, 0, 1}, 1.07f, 0.07f, bodySkin);
  // The smokebox front is the face: a round door split into a jaw, two lamps for eyes, fangs.
  const Vec3 h = ModelPos(sk, 1);
  body.Cylinder(h + Vec3(0, 0, -0.4f), h + Vec3(0, 0, 0.25f), 1.0f, 0.95f, headSkin, 16);
  trim.Box(h + Vec3(0, -0.15f, 0.3f), {0.8f, 0.08f, 0.06f}, Quat(1, 0, 0, 0), headSkin);
  for (float s : {-1.0f, 1.0f}) {
    eyes.Ellipsoid(h + Vec3(s * 0.45f, 0.4f, 0.28f), {0.2f, 0.2f, 0.1f}, Quat(1, 0, 0, 0), headSkin);
    for (int f = 0; f < 3; ++f) {
      const Vec3 root = h + Vec3(s * (0.15f + 0.22f * static_cast<float>(f)), -0.2f, 0.3f);
      trim.Cylinder(root, root + Vec3(0, -0.55f, 0.15f), 0.07f, 0.01f, headSkin, 6);
    }
  }
  trim.Box(h + Vec3(0, -1.0f, 0.5f), {0.95f, 0.25f, 0.35f}, Rot({1, 0, 0}, 30), headSkin);
  (void)alongZ;
  // Legs: a thick upper segment up and out to the knee, a thin one down to a claw.
  for (int i = 0; i < kLegs; ++i) {
    const int hip = 2 + 2 * i, knee = hip + 1;
    const Vec3 a = ModelPos(sk, hip), b = ModelPos(sk, knee);
    const float s = LegSide(i);
    const Vec3 foot(b.x + s * 1.3f, 0.05f, b.z + (LegZ(i) > 0 ? 0.5f : -0.5f));
    legs.Capsule(a, b, 0.22f, 0.16f, Skin::Rigid(hip), 8, 3);
    trim.Ellipsoid(b, {0.24f, 0.24f, 0.24f}, Quat(1, 0, 0, 0), Skin::Rigid(knee));
    legs.Capsule(b, foot, 0.14f, 0.05f, Skin::Rigid(knee), 8, 3);
  }
  cm.desc.primitives = {iron, rust, flesh, glow};

  auto legSwing = [](int joint, float phase, float lift, float swing) -> Quat {
    if (joint < 2) return Quat(1, 0, 0, 0);
    const int leg = (joint - 2) / 2;
    const bool isHip = (joint - 2) % 2 == 0;
    // Alternating tetrapod gait: legs 0,3,4,7 against 1,2,5,6.
    const bool groupA = leg == 0 || leg == 3 || leg == 4 || leg == 7;
    const float w = std::sin((phase + (groupA ? 0.0f : 0.5f)) * 2 * 3.14159265f);
    if (isHip) return Rot({0, 1, 0}, swing * w) * Rot({0, 0, 1}, LegSide(leg) * lift * std::max(w, 0.0f));
    return Rot({0, 0, 1}, -LegSide(leg) * 0.5f * lift * std::max(w, 0.0f));
  };
  cm.desc.clips.push_back(Clip("idle", 2.4f, true, sk, [&](int j, float p) { return legSwing(j, p, 3, 2); }, 0.04f));
  cm.desc.clips.push_back(Clip("walk", 0.6f, true, sk, [&](int j, float p) { return legSwing(j, p, 18, 24); }, 0.12f));
  // Rears up, front legs raised and clawing, the jaw snapping.
  cm.desc.clips.push_back(Clip("attack", 0.9f, true, sk, [&](int j, float p) {
    const float up = std::sin(p * 3.14159265f);
    if (j == 1) return Rot({1, 0, 0}, 25 * std::fabs(std::sin(p * 4 * 3.14159265f)));
    if (j == 2 || j == 3) return Rot({0, 0, 1}, LegSide(0) * 50 * up) * Rot({0, 1, 0}, -30 * up);
    if (j == 4 || j == 5) return Rot({0, 0, 1}, LegSide(1) * 50 * up) * Rot({0, 1, 0}, 30 * up);
    return legSwing(j, p, 4, 4);
  }, 0.0f, 18));
  cm.desc.clips.push_back(Clip("death", 1.2f, false, sk, [&](int j, float p) {
    if (j < 2) return Quat(1, 0, 0, 0);
    return Rot({0, 0, 1}, LegSide((j - 2) / 2) * -40 * p);
  }, 0.0f, 0));
  return cm;
}

}  // namespace genmodels

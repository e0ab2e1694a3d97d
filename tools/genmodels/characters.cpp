#include "tools/genmodels/characters.h"

#include <cmath>
#include <string>

#include "engine/animation/procedural_rig.h"

namespace genmodels {
namespace {

using dw::HumanoidShape;
using dw::QuadrupedShape;
using dw::Skeleton;

// How a humanoid is dressed on top of its skeleton.
struct HumanoidLook {
  float limb = 1;        // limb thickness
  float girth = 1;       // torso width and depth
  float hump = 0;        // a hunched back, metres
  bool claws = false;    // long fingers
  bool cap = false;      // a doorman's cap
  bool coat = false;     // coat tails over the hips
  float headLength = 1;  // stretches the skull up and forwards
  Vec3 legs{0.22f, 0.24f, 0.30f}, body{0.55f, 0.58f, 0.62f}, skin{0.86f, 0.70f, 0.58f};
};

struct Rig {
  const Skeleton& sk;
  std::vector<dw::Mat4> model;
  explicit Rig(const Skeleton& s) : sk(s) { s.ModelMatrices(s.BindPose(), model); }
  int J(const char* name) const { return sk.Find(name); }
  Vec3 P(const char* name) const { return Vec3(model[static_cast<size_t>(sk.Find(name))][3]); }
};

Skin Blend(int a, int b, Vec3 p0, Vec3 p1, float from, float to, float maxB = 0.5f) {
  Skin s;
  s.a = a;
  s.b = b;
  s.p0 = p0;
  s.p1 = p1;
  s.from = from;
  s.to = to;
  s.maxB = maxB;
  return s;
}

// A limb piece from joint `a` to joint `b`, bending smoothly into `b` near its end.
void Limb(MeshBuilder& mb, const Rig& r, const char* a, const char* b, float ra, float rb) {
  const Vec3 pa = r.P(a), pb = r.P(b);
  mb.Capsule(pa, pb, ra, rb, Blend(r.J(a), r.J(b), pa, pb, 0.8f, 1.15f), 10, 3);
}

CharacterModel Humanoid(const std::string& name, const HumanoidShape& shape, const HumanoidLook& look) {
  CharacterModel cm;
  cm.skeleton = dw::MakeHumanoidSkeleton(shape);
  const Rig r(cm.skeleton);
  const float s = shape.height / 1.8f;
  const float l = look.limb * s;
  Primitive legs{"legs", look.legs}, body{"body", look.body}, head{"head", look.skin};

  {  // Legs: pelvis, thighs, shins, shoes.
    MeshBuilder mb(legs);
    const Vec3 hips = r.P("Hips");
    mb.Ellipsoid(hips + Vec3(0, -0.04f, 0) * s, Vec3(0.165f * look.girth, 0.11f, 0.11f * look.girth) * s, Quat(1, 0, 0, 0),
                 Skin::Rigid(r.J("Hips")));
    for (const char* side : {"L", "R"}) {
      const std::string u = std::string("UpperLeg") + side, lo = std::string("LowerLeg") + side, f = std::string("Foot") + side;
      Limb(mb, r, u.c_str(), lo.c_str(), 0.085f * l, 0.06f * l);
      Limb(mb, r, lo.c_str(), f.c_str(), 0.058f * l, 0.042f * l);
      const Vec3 ankle = r.P(f.c_str());
      mb.Ellipsoid(ankle + Vec3(0, -0.04f, 0.05f) * s, Vec3(0.052f, 0.04f, 0.125f) * s, Quat(1, 0, 0, 0), Skin::Rigid(r.J(f.c_str())));
    }
  }
  {  // Body: belly, chest, neck, arms, hands.
    MeshBuilder mb(body);
    const Vec3 spine = r.P("Spine"), chest = r.P("Chest"), neck = r.P("Neck");
    mb.Ellipsoid(spine + Vec3(0, 0.06f, 0) * s, Vec3(0.15f * look.girth, 0.15f, 0.105f * look.girth) * s, Quat(1, 0, 0, 0),
                 Blend(r.J("Spine"), r.J("Hips"), spine, chest, 0.0f, -0.6f));
    const float shoulderSpan = glm::length(r.P("UpperArmL") - r.P("UpperArmR"));
    mb.Ellipsoid(chest + Vec3(0, 0.1f * s, 0), Vec3(0.5f * shoulderSpan * 0.92f, 0.19f * s, 0.12f * s * look.girth),
                 Quat(1, 0, 0, 0), Skin::Rigid(r.J("Chest")));
    if (look.hump > 0)
      mb.Ellipsoid(chest + Vec3(0, 0.16f * s, -0.07f * s), Vec3(0.17f * s, 0.14f * s, look.hump + 0.05f * s),
                   glm::angleAxis(0.5f, Vec3(1, 0, 0)), Skin::Rigid(r.J("Chest")));
    mb.Capsule(neck, r.P("Head") + Vec3(0, 0.03f * s, 0), 0.05f * l, 0.045f * l, Skin::Rigid(r.J("Neck")), 8, 2);
    if (look.coat)
      mb.Cylinder(r.P("Hips") + Vec3(0, -0.30f * s, -0.01f), r.P("Hips") + Vec3(0, 0.05f * s, 0), 0.21f * s, 0.17f * s,
                  Skin::Rigid(r.J("Hips")), 14);
    for (const char* side : {"L", "R"}) {
      const std::string sh = std::string("UpperArm") + side, lo = std::string("LowerArm") + side, h = std::string("Hand") + side;
      mb.Ellipsoid(r.P(sh.c_str()) + Vec3(0, -0.01f, 0), Vec3(0.07f) * l, Quat(1, 0, 0, 0), Skin::Rigid(r.J(sh.c_str())), 8, 6);
      Limb(mb, r, sh.c_str(), lo.c_str(), 0.055f * l, 0.046f * l);
      Limb(mb, r, lo.c_str(), h.c_str(), 0.045f * l, 0.034f * l);
      const Vec3 wrist = r.P(h.c_str());
      const Vec3 dir = glm::normalize(wrist - r.P(lo.c_str()));
      const float hs = shape.handSize * s;
      const Quat along = FromUp(dir);
      mb.Ellipsoid(wrist + dir * (0.07f * hs), Vec3(0.03f, 0.075f, 0.048f) * hs, along, Skin::Rigid(r.J(h.c_str())), 8, 6);
      if (look.claws) {
        for (int f = 0; f < 4; ++f) {
          const float spread = (static_cast<float>(f) - 1.5f) * 0.022f * hs;
          const Vec3 root = wrist + dir * (0.12f * hs) + Vec3(0, 0, spread);
          const Vec3 tip = root + glm::normalize(dir + Vec3(0, 0, 0.35f)) * (0.17f * hs);
          mb.Cylinder(root, tip, 0.011f * hs, 0.002f * hs, Skin::Rigid(r.J(h.c_str())), 6);
        }
      }
    }
  }
  {  // Head: skull, nose, ears, optional cap.
    MeshBuilder mb(head);
    const Vec3 h = r.P("Head");
    const float hs = shape.headSize * s;
    const Vec3 centre = h + Vec3(0, 0.105f, 0.015f * look.headLength) * hs;
    mb.Ellipsoid(centre, Vec3(0.092f, 0.118f * look.headLength, 0.105f * look.headLength) * hs, Quat(1, 0, 0, 0),
                 Skin::Rigid(r.J("Head")), 14, 10);
    mb.Ellipsoid(centre + Vec3(0, -0.01f, 0.105f * look.headLength) * hs, Vec3(0.018f, 0.03f, 0.022f) * hs, Quat(1, 0, 0, 0),
                 Skin::Rigid(r.J("Head")), 6, 4);
    for (float side : {-1.0f, 1.0f})
      mb.Ellipsoid(centre + Vec3(side * 0.092f, 0, 0) * hs, Vec3(0.016f, 0.032f, 0.022f) * hs, Quat(1, 0, 0, 0),
                   Skin::Rigid(r.J("Head")), 6, 4);
    if (look.claws)  // a jutting jaw for the murderer
      mb.Ellipsoid(centre + Vec3(0, -0.09f, 0.06f) * hs, Vec3(0.07f, 0.045f, 0.08f) * hs, glm::angleAxis(-0.3f, Vec3(1, 0, 0)),
                   Skin::Rigid(r.J("Head")), 10, 6);
    if (look.cap) {
      mb.Cylinder(centre + Vec3(0, 0.07f, 0) * hs, centre + Vec3(0, 0.16f, 0) * hs, 0.1f * hs, 0.105f * hs,
                  Skin::Rigid(r.J("Head")), 14);
      mb.Cylinder(centre + Vec3(0, 0.065f, 0.06f) * hs, centre + Vec3(0, 0.08f, 0.06f) * hs, 0.12f * hs, 0.12f * hs,
                  Skin::Rigid(r.J("Head")), 14);
    }
  }
  cm.desc.name = name;
  cm.desc.primitives = {std::move(legs), std::move(body), std::move(head)};
  for (const std::string& clip : dw::HumanoidClipNames())
    cm.desc.clips.push_back(*dw::MakeHumanoidClip(clip, cm.skeleton));
  return cm;
}

struct PetLook {
  enum Ears { Pointed, Floppy } ears = Pointed;
  float snout = 1;       // snout length
  float tailGirth = 1;   // bushy tail
  float bodyGirth = 1;
  Vec3 color{0.8f, 0.45f, 0.2f};
};

CharacterModel Pet(const std::string& name, const QuadrupedShape& shape, const PetLook& look) {
  CharacterModel cm;
  cm.skeleton = dw::MakeQuadrupedSkeleton(shape);
  const Rig r(cm.skeleton);
  const float h = shape.shoulderHeight;
  Primitive coat{"body", look.color};
  MeshBuilder mb(coat);
  const Vec3 hips = r.P("Hips"), chest = r.P("Chest"), spine = r.P("Spine");
  const float girth = 0.23f * h * look.bodyGirth;
  // The trunk as two halves so it bends at the spine.
  mb.Ellipsoid(glm::mix(hips, spine, 0.45f), Vec3(girth, girth * 1.05f, 0.42f * glm::length(spine - hips) + girth),
               Quat(1, 0, 0, 0), Blend(r.J("Hips"), r.J("Spine"), hips, spine, 0.4f, 1.0f));
  mb.Ellipsoid(glm::mix(spine, chest, 0.55f), Vec3(girth * 1.05f, girth * 1.15f, 0.42f * glm::length(chest - spine) + girth),
               Quat(1, 0, 0, 0), Blend(r.J("Chest"), r.J("Spine"), chest, spine, 0.3f, 1.0f));
  const Vec3 neck = r.P("Neck"), head = r.P("Head");
  mb.Capsule(neck + Vec3(0, -0.02f, -0.02f), head, girth * 0.6f, girth * 0.5f, Skin::Rigid(r.J("Neck")), 8, 2);
  const float hr = 0.16f * h + 0.03f;  // head radius
  mb.Ellipsoid(head + Vec3(0, 0.01f, 0.01f), Vec3(hr * 0.9f, hr * 0.85f, hr), Quat(1, 0, 0, 0), Skin::Rigid(r.J("Head")), 12, 8);
  const float sn = hr * look.snout;
  mb.Capsule(head + Vec3(0, -0.01f, hr * 0.6f), head + Vec3(0, -0.02f, hr * 0.6f + sn), hr * 0.45f, hr * 0.28f,
             Skin::Rigid(r.J("Head")), 8, 2);
  mb.Ellipsoid(head + Vec3(0, -0.005f, hr * 0.6f + sn + hr * 0.25f), Vec3(hr * 0.14f), Quat(1, 0, 0, 0),
               Skin::Rigid(r.J("Head")), 6, 4);
  for (float side : {-1.0f, 1.0f}) {
    if (look.ears == PetLook::Pointed) {
      const Vec3 base = head + Vec3(side * hr * 0.5f, hr * 0.6f, -hr * 0.1f);
      mb.Cylinder(base, base + Vec3(side * hr * 0.25f, hr * 0.8f, 0), hr * 0.3f, hr * 0.02f, Skin::Rigid(r.J("Head")), 6);
    } else {
      mb.Ellipsoid(head + Vec3(side * hr * 0.85f, -hr * 0.1f, -hr * 0.15f), Vec3(hr * 0.15f, hr * 0.6f, hr * 0.35f),
                   glm::angleAxis(side * 0.25f, Vec3(0, 0, 1)), Skin::Rigid(r.J("Head")), 8, 6);
    }
  }
  const Vec3 t1 = r.P("Tail1"), t2 = r.P("Tail2");
  const Vec3 tip = t2 + (t2 - t1);
  const float tg = 0.05f * h * look.tailGirth;
  mb.Capsule(t1, t2, tg * 0.7f, tg, Skin::Rigid(r.J("Tail1")), 8, 2);
  mb.Capsule(t2, tip, tg, tg * 0.5f, Skin::Rigid(r.J("Tail2")), 8, 3);
  for (const char* end : {"Front", "Back"})
    for (const char* side : {"L", "R"}) {
      const std::string u = std::string(end) + "UpperLeg" + side, lo = std::string(end) + "LowerLeg" + side,
                        f = std::string(end) + "Foot" + side;
      Limb(mb, r, u.c_str(), lo.c_str(), 0.13f * h, 0.09f * h);
      Limb(mb, r, lo.c_str(), f.c_str(), 0.08f * h, 0.065f * h);
      mb.Ellipsoid(r.P(f.c_str()) + Vec3(0, 0.012f, 0.02f), Vec3(0.085f * h, 0.05f * h, 0.12f * h), Quat(1, 0, 0, 0),
                   Skin::Rigid(r.J(f.c_str())), 8, 5);
    }
  cm.desc.name = name;
  cm.desc.primitives = {std::move(coat)};
  for (const std::string& clip : dw::QuadrupedClipNames()) cm.desc.clips.push_back(*dw::MakeQuadrupedClip(clip, cm.skeleton));
  return cm;
}

}  // namespace

std::vector<CharacterModel> MakeCharacters() {
  std::vector<CharacterModel> out;
  out.push_back(Humanoid("Humanoid", HumanoidShape{}, HumanoidLook{}));

  HumanoidShape killer;
  killer.height = 2.2f;
  killer.shoulderWidth = 1.45f;
  killer.armLength = 1.4f;
  killer.legLength = 1.02f;
  killer.hunch = 0.2f;
  killer.headSize = 0.9f;
  killer.handSize = 1.8f;
  HumanoidLook killerLook;
  killerLook.limb = 0.85f;
  killerLook.girth = 1.1f;
  killerLook.hump = 0.08f;
  killerLook.claws = true;
  killerLook.headLength = 1.25f;
  killerLook.legs = {0.10f, 0.09f, 0.10f};
  killerLook.body = {0.16f, 0.13f, 0.14f};
  killerLook.skin = {0.62f, 0.64f, 0.60f};
  out.push_back(Humanoid("Murderer", killer, killerLook));

  HumanoidShape guest;
  guest.height = 1.75f;
  guest.shoulderWidth = 1.08f;
  HumanoidLook guestLook;
  guestLook.girth = 1.18f;
  guestLook.limb = 1.08f;
  guestLook.cap = true;
  guestLook.coat = true;
  guestLook.legs = {0.12f, 0.12f, 0.16f};
  guestLook.body = {0.45f, 0.08f, 0.10f};
  out.push_back(Humanoid("Doorman", guest, guestLook));

  QuadrupedShape fox;
  fox.shoulderHeight = 0.30f;
  fox.bodyLength = 0.42f;
  fox.neckLength = 0.14f;
  fox.tailLength = 0.36f;
  fox.hipWidth = 0.06f;
  PetLook foxLook;
  foxLook.snout = 1.3f;
  foxLook.tailGirth = 2.2f;
  foxLook.color = {0.85f, 0.42f, 0.15f};
  out.push_back(Pet("Fox", fox, foxLook));

  QuadrupedShape cat;
  cat.shoulderHeight = 0.22f;
  cat.bodyLength = 0.34f;
  cat.neckLength = 0.10f;
  cat.tailLength = 0.40f;
  cat.hipWidth = 0.05f;
  PetLook catLook;
  catLook.snout = 0.45f;
  catLook.tailGirth = 0.9f;
  catLook.bodyGirth = 0.95f;
  catLook.color = {0.35f, 0.33f, 0.32f};
  out.push_back(Pet("Cat", cat, catLook));

  QuadrupedShape dog;
  dog.shoulderHeight = 0.38f;
  dog.bodyLength = 0.50f;
  dog.neckLength = 0.16f;
  dog.tailLength = 0.24f;
  dog.hipWidth = 0.08f;
  PetLook dogLook;
  dogLook.ears = PetLook::Floppy;
  dogLook.snout = 1.0f;
  dogLook.bodyGirth = 1.15f;
  dogLook.color = {0.62f, 0.46f, 0.30f};
  out.push_back(Pet("Dog", dog, dogLook));
  return out;
}

}  // namespace genmodels

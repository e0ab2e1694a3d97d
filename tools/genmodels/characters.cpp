/*
 * Builds the character models as skinned meshes around procedural skeletons. For a pet, the
 * skeleton comes first, PetRig reads its bind-pose joint positions, and the body parts are placed
 * from those positions, so a change to the shape moves joints and mesh together. Clips are made
 * last from the same skeleton. MakeCharacters sets proportions and colours, sends humanoids to
 * MakeHumanoid and animals to Pet, and lets AddEnemyCharacters extend the list at the end.
 */
#include "tools/genmodels/characters.h"

#include <cmath>
#include <string>

#include "engine/animation/procedural_rig.h"
#include "tools/genmodels/humanoid.h"

namespace genmodels {
namespace {

using dw::HumanoidShape;
using dw::QuadrupedShape;
using dw::Skeleton;

// Computes the bind pose's matrices once and answers joint lookups by name. It keeps a reference
// to the skeleton, which must outlive it.
struct PetRig {
  const Skeleton& sk;
  std::vector<dw::Mat4> model;
  explicit PetRig(const Skeleton& s) : sk(s) { s.ModelMatrices(s.BindPose(), model); }
  int J(const char* name) const { return sk.Find(name); }
  // The fourth column of a joint's matrix is its position. The index goes unchecked, so the name
  // must exist in the skeleton.
  Vec3 P(const char* name) const { return Vec3(model[static_cast<size_t>(sk.Find(name))][3]); }
};

// Fills a Skin shared by two joints; the calls in this file leave maxB at 0.5.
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
void Limb(MeshBuilder& mb, const PetRig& r, const char* a, const char* b, float ra, float rb) {
  const Vec3 pa = r.P(a), pb = r.P(b);
  mb.Capsule(pa, pb, ra, rb, Blend(r.J(a), r.J(b), pa, pb, 0.8f, 1.15f), 10, 3);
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
  const PetRig r(cm.skeleton);
  const float h = shape.shoulderHeight;
  Primitive coat{"body", look.color};
  MeshBuilder mb(coat);
  const Vec3 hips = r.P("Hips"), chest = r.P("Chest"), spine = r.P("Spine");
  // Limbs, trunk and tail scale with shoulder height, so one set of ratios serves every pet. For
  // the dog this is 0.23 * 0.38 * 1.15, about 0.10.
  const float girth = 0.23f * h * look.bodyGirth;
  // The trunk as two halves so it bends at the spine.
  mb.Ellipsoid(glm::mix(hips, spine, 0.45f), Vec3(girth, girth * 1.05f, 0.42f * glm::length(spine - hips) + girth),
               Quat(1, 0, 0, 0), Blend(r.J("Hips"), r.J("Spine"), hips, spine, 0.4f, 1.0f));
  // Like the rear half, this one names Spine as its second joint, so the two ends that meet there
  // bend with the same joint.
  mb.Ellipsoid(glm::mix(spine, chest, 0.55f), Vec3(girth * 1.05f, girth * 1.15f, 0.42f * glm::length(chest - spine) + girth),
               Quat(1, 0, 0, 0), Blend(r.J("Chest"), r.J("Spine"), chest, spine, 0.3f, 1.0f));
  const Vec3 neck = r.P("Neck"), head = r.P("Head");
  mb.Capsule(neck + Vec3(0, -0.02f, -0.02f), head, girth * 0.6f, girth * 0.5f, Skin::Rigid(r.J("Neck")), 8, 2);
  // The fixed 0.03 gives smaller animals a relatively larger head: about 0.065 for the cat at
  // height 0.22, and 0.091 for the dog at 0.38.
  const float hr = 0.16f * h + 0.03f;  // head radius
  mb.Ellipsoid(head + Vec3(0, 0.01f, 0.01f), Vec3(hr * 0.9f, hr * 0.85f, hr), Quat(1, 0, 0, 0), Skin::Rigid(r.J("Head")), 12, 8);
  const float sn = hr * look.snout;
  mb.Capsule(head + Vec3(0, -0.01f, hr * 0.6f), head + Vec3(0, -0.02f, hr * 0.6f + sn), hr * 0.45f, hr * 0.28f,
             Skin::Rigid(r.J("Head")), 8, 2);
  // The nose sits 0.25 head radii past the snout's end and reaches 0.39, beyond the end radius of
  // 0.28, so it stays visible at any snout length.
  mb.Ellipsoid(head + Vec3(0, -0.005f, hr * 0.6f + sn + hr * 0.25f), Vec3(hr * 0.14f), Quat(1, 0, 0, 0),
               Skin::Rigid(r.J("Head")), 6, 4);
  // The sign mirrors the offsets and the floppy ears' tilt, so both ears come from one set of
  // numbers.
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
  // The rig is asked for two tail joints only, so the tip is found by repeating the step from
  // Tail1 to Tail2.
  const Vec3 tip = t2 + (t2 - t1);
  const float tg = 0.05f * h * look.tailGirth;
  mb.Capsule(t1, t2, tg * 0.7f, tg, Skin::Rigid(r.J("Tail1")), 8, 2);
  mb.Capsule(t2, tip, tg, tg * 0.5f, Skin::Rigid(r.J("Tail2")), 8, 3);
  for (const char* end : {"Front", "Back"})
    for (const char* side : {"L", "R"}) {
      // The pieces join into joint names such as FrontUpperLegL and must match the skeleton's
      // spelling exactly.
      const std::string u = std::string(end) + "UpperLeg" + side, lo = std::string(end) + "LowerLeg" + side,
                        f = std::string(end) + "Foot" + side;
      Limb(mb, r, u.c_str(), lo.c_str(), 0.13f * h, 0.09f * h);
      // Starts at 0.08 of the height where the upper piece ended at 0.09, so the lower leg's top
      // tucks inside the upper one.
      Limb(mb, r, lo.c_str(), f.c_str(), 0.08f * h, 0.065f * h);
      mb.Ellipsoid(r.P(f.c_str()) + Vec3(0, 0.012f, 0.02f), Vec3(0.085f * h, 0.05f * h, 0.12f * h), Quat(1, 0, 0, 0),
                   Skin::Rigid(r.J(f.c_str())), 8, 5);
    }
  cm.desc.name = name;
  // The builder was set up on coat, so this hand-over has to follow the last body part.
  cm.desc.primitives = {std::move(coat)};
  // Each result is dereferenced unchecked, so every listed clip name must be one that
  // MakeQuadrupedClip can build for this skeleton.
  for (const std::string& clip : dw::QuadrupedClipNames()) cm.desc.clips.push_back(*dw::MakeQuadrupedClip(clip, cm.skeleton));
  // desc.skeleton is not set here, since the model still moves, first to the caller and then into
  // its vector.
  return cm;
}

}  // namespace

std::vector<CharacterModel> MakeCharacters() {
  std::vector<CharacterModel> out;
  out.push_back(MakeHumanoid("Humanoid", HumanoidShape{}, HumanoidLook{}));

  // The shape holds the skeleton's proportions, while the look steers the mesh: its killer flag
  // selects the mask in Face and the torn hem in Coat.
  HumanoidShape killer;
  killer.height = 2.2f;
  killer.shoulderWidth = 1.3f;
  killer.armLength = 1.45f;
  killer.legLength = 1.04f;
  killer.hunch = 0.22f;
  killer.headSize = 0.95f;
  killer.handSize = 1.8f;
  HumanoidLook killerLook;
  killerLook.limb = 0.72f;
  killerLook.girth = 1.0f;
  killerLook.killer = true;
  // A height above the ground plane, not a length: 0.32 hangs lower than the doorman's 0.52.
  killerLook.coatHem = 0.32f;
  killerLook.legs = {0.10f, 0.09f, 0.10f};
  killerLook.body = {0.16f, 0.13f, 0.14f};
  killerLook.skin = {0.62f, 0.64f, 0.60f};
  out.push_back(MakeHumanoid("Murderer", killer, killerLook));

  HumanoidShape guest;
  guest.height = 1.75f;
  guest.shoulderWidth = 1.08f;
  HumanoidLook guestLook;
  guestLook.girth = 1.18f;
  guestLook.limb = 1.08f;
  guestLook.cap = true;
  guestLook.coatHem = 0.52f;
  guestLook.legs = {0.12f, 0.12f, 0.16f};
  guestLook.body = {0.45f, 0.08f, 0.10f};
  out.push_back(MakeHumanoid("Doorman", guest, guestLook));

  QuadrupedShape fox;
  fox.shoulderHeight = 0.30f;
  fox.bodyLength = 0.42f;
  fox.neckLength = 0.14f;
  fox.tailLength = 0.36f;
  fox.hipWidth = 0.06f;
  PetLook foxLook;
  foxLook.snout = 1.3f;
  // Gives a tail radius of 0.05 * 0.30 * 2.2 = 0.033, over three times the cat's 0.0099.
  foxLook.tailGirth = 2.2f;
  foxLook.color = {0.93f, 0.94f, 0.96f};  // arctic fox: white coat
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
  // The other two pets keep the default pointed ears.
  dogLook.ears = PetLook::Floppy;
  dogLook.snout = 1.0f;
  dogLook.bodyGirth = 1.15f;
  dogLook.color = {0.62f, 0.46f, 0.30f};
  out.push_back(Pet("Dog", dog, dogLook));
  // Called last, so the six characters above keep their places at the front of the list. It may
  // grow the vector, so hold no pointers to its elements across this call.
  AddEnemyCharacters(out);
  return out;
}

}  // namespace genmodels

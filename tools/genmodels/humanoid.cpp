/*
 * Builds a skinned character out of smooth tubes. MakeHumanoid makes the skeleton, wraps it with
 * shape and look in a Figure, and lets the part functions add to three primitives: legs, body and
 * head. A typical part notes the vertex count, lofts rings placed from joint positions, then calls
 * SkinToBones, which reweights everything from that count to the end of the primitive. That call
 * must therefore come before the next part is lofted into the same primitive, and the builder and
 * primitive passed to a part must belong together.
 */
#include "tools/genmodels/humanoid.h"

#include <algorithm>
#include <cmath>

#include "tools/genmodels/humanoid_parts.h"

namespace genmodels {

// The measures in the part functions are for a 1.8 m body and get multiplied by s; a height of
// 1.66 gives 0.92. Skeleton, shape and look are kept by reference and must outlive the Figure.
Figure::Figure(const dw::Skeleton& sk, const dw::HumanoidShape& sh, const HumanoidLook& lk)
    : r(sk), shape(sh), look(lk), s(sh.height / 1.8f) {}

// The spine's forward lean at height y: the joints' z, linearly between them.
float Figure::SpineZ(float y) const {
  const char* chain[] = {"Hips", "Spine", "Chest", "Neck", "Head"};
  Vec3 prev = r.P(chain[0]);
  // Below the hips the lean stays that of the hips; above the head, the last return gives that of
  // the head.
  if (y <= prev.y) return prev.z;
  for (const char* j : chain) {
    const Vec3 p = r.P(j);
    // The second test keeps the divisor positive. Between joints at y 1.0 and 1.2 with z 0 and
    // 0.04, a y of 1.05 gives 0.01.
    if (y <= p.y && p.y > prev.y) return glm::mix(prev.z, p.z, (y - prev.y) / (p.y - prev.y));
    prev = p;
  }
  return prev.z;
}

Bone Figure::B(const std::string& joint, const std::string& to, float reach) const {
  return Bone{r.J(joint), r.P(joint), r.P(to), reach};
}

Bone Figure::B(const std::string& joint, Vec3 to, float reach) const { return Bone{r.J(joint), r.P(joint), to, reach}; }

namespace {

// Rings stacked up the body at heights over the hips, centred on the spine's lean.
struct Level {
  float y, rx, front, back, square;
};

std::vector<Ring> Stack(const Figure& f, float originY, const std::vector<Level>& levels, float scaleX, float scaleZ,
                        float dz = 0) {
  std::vector<Ring> rings;
  for (const Level& l : levels) {
    Ring ring;
    // Levels must rise, since Loft caps the first ring as the bottom and the last as the top.
    // SpineZ gets the scaled height, so a hunched spine bends the whole tube.
    const float y = originY + l.y * f.s;
    ring.centre = Vec3(0, y, f.SpineZ(y) + dz * f.s);
    ring.rx = l.rx * f.s * scaleX;
    ring.front = l.front * f.s * scaleZ;
    ring.back = l.back * f.s * scaleZ;
    ring.squareness = l.square;
    rings.push_back(ring);
  }
  return rings;
}

void Pelvis(MeshBuilder& mb, Primitive& prim, const Figure& f) {
  const size_t first = mb.VertexCount();
  const float g = f.look.girth * (f.look.killer ? 0.8f : 1.0f);
  const float hipY = f.r.P("Hips").y;
  mb.Loft(Stack(f, hipY,
                {{-0.14f, 0.05f, 0.04f, 0.04f, 0},
                 {-0.11f, 0.12f, 0.07f, 0.08f, 0.2f},
                 {-0.06f, 0.16f, 0.095f, 0.11f, 0.3f},
                 {0.0f, 0.163f, 0.095f, 0.105f, 0.3f},
                 {0.045f, 0.155f, 0.095f, 0.1f, 0.3f},
                 {0.06f, 0.11f, 0.06f, 0.06f, 0}},
                g, g),
          Skin::Rigid(f.r.J("Hips")), 18);
  // Reach divides the distance to a bone, so 1.4 lets the hips hold most of the pelvis, while the
  // thighs at 0.7 pull mainly on vertices close to them.
  SkinToBones(prim, first,
              {f.B("Hips", "Spine", 1.4f), f.B("UpperLegL", "LowerLegL", 0.7f), f.B("UpperLegR", "LowerLegR", 0.7f)}, 0.05f);
}

void Torso(MeshBuilder& mb, Primitive& prim, const Figure& f) {
  const size_t first = mb.VertexCount();
  const float hipY = f.r.P("Hips").y;
  const float g = f.look.girth;
  // Kept in metres here and divided by s in the tables, because Stack multiplies by s again; the
  // top ring ends 3 cm times s above the Neck joint.
  const float neckTop = f.r.P("Neck").y - hipY + 0.03f * f.s;
  std::vector<Level> levels;
  if (f.look.killer)  // gaunt: a pinched waist under a broad, bony ribcage
    levels = {{0.0f, 0.05f, 0.04f, 0.04f, 0},       {0.02f, 0.13f, 0.085f, 0.09f, 0.2f}, {0.10f, 0.11f, 0.07f, 0.075f, 0.2f},
              {0.20f, 0.115f, 0.075f, 0.08f, 0.2f}, {0.32f, 0.16f, 0.10f, 0.11f, 0.3f},  {0.45f, 0.20f, 0.10f, 0.13f, 0.4f},
              {0.53f, 0.215f, 0.08f, 0.12f, 0.5f},  {0.58f, 0.17f, 0.06f, 0.09f, 0.3f},  {neckTop / f.s, 0.06f, 0.05f, 0.05f, 0}};
  else
    levels = {{0.0f, 0.05f, 0.04f, 0.04f, 0},       {0.02f, 0.145f, 0.09f, 0.095f, 0.3f}, {0.12f, 0.135f, 0.09f, 0.085f, 0.3f},
              {0.20f, 0.145f, 0.10f, 0.09f, 0.3f},  {0.30f, 0.165f, 0.115f, 0.10f, 0.35f}, {0.40f, 0.178f, 0.115f, 0.10f, 0.4f},
              {0.48f, 0.182f, 0.10f, 0.095f, 0.45f}, {0.53f, 0.16f, 0.08f, 0.08f, 0.3f},   {neckTop / f.s, 0.055f, 0.045f, 0.045f, 0}};
  mb.Loft(Stack(f, hipY, levels, g, g), Skin::Rigid(f.r.J("Chest")), 20);
  SkinToBones(prim, first,
              {f.B("Hips", "Spine"), f.B("Spine", "Chest"), f.B("Chest", "Neck", 1.2f), f.B("ShoulderL", "UpperArmL", 0.6f),
               f.B("ShoulderR", "UpperArmR", 0.6f)},
              0.06f);
}

void Legs(MeshBuilder& mb, Primitive& prim, const Figure& f) {
  const float l = f.look.limb * f.s;
  for (const char* side : {"L", "R"}) {
    const std::string u = std::string("UpperLeg") + side, lo = std::string("LowerLeg") + side, ft = std::string("Foot") + side;
    const Vec3 hip = f.r.P(u), knee = f.r.P(lo), ankle = f.r.P(ft);
    const Vec3 top = hip + Vec3(0, 0.05f * f.s, 0);
    const size_t first = mb.VertexCount();
    const float thigh = f.look.killer ? 0.075f : 0.1f;
    // Points and radii pair up by index, eight of each. Limb thickness scales the radii alone; the
    // length comes from the joints.
    mb.Loft(RingsAlong({top, glm::mix(hip, knee, 0.3f), glm::mix(hip, knee, 0.75f), knee, glm::mix(knee, ankle, 0.3f),
                        glm::mix(knee, ankle, 0.75f), ankle, ankle - Vec3(0, 0.02f, 0) * f.s},
                       {Vec3(thigh) * l, Vec3(thigh * 0.85f) * l, Vec3(0.058f, 0.06f, 0.055f) * l, Vec3(0.05f, 0.056f, 0.05f) * l,
                        Vec3(0.05f, 0.048f, 0.062f) * l, Vec3(0.038f, 0.038f, 0.042f) * l, Vec3(0.032f) * l, Vec3(0.02f) * l}),
            Skin::Rigid(f.r.J(u)), 14);
    SkinToBones(prim, first, {f.B("Hips", "Spine", 0.5f), f.B(u, lo), f.B(lo, ft), f.B(ft, ankle + Vec3(0, 0, 0.1f), 0.6f)},
                0.04f);
    // Shoe: heel to toe along +Z, its rings' "front" is the instep.
    const float w = (f.look.killer ? 1.15f : 1.0f) * f.s;
    // Heights count from a floor at y = 0: an ankle at 0.08 puts the shoe's centre line at 0.036.
    // The shoe is lofted after SkinToBones has run, so it stays rigid on the foot.
    const float sole = ankle.y - 0.0f;
    const Vec3 b(ankle.x, sole * 0.45f, ankle.z);
    mb.Loft(RingsAlong({b + Vec3(0, 0.005f, -0.075f) * w, b + Vec3(0, 0, -0.06f) * w, b + Vec3(0, 0, 0.0f) * w,
                        b + Vec3(0, -0.008f, 0.09f) * w, b + Vec3(0, -0.012f, 0.16f) * w, b + Vec3(0, -0.012f, 0.185f) * w},
                       {Vec3(0.02f, 0.02f, 0.02f) * w, Vec3(0.043f, 0.05f, 0.035f) * w, Vec3(0.047f, 0.06f, 0.036f) * w,
                        Vec3(0.05f, 0.04f, 0.032f) * w, Vec3(0.044f, 0.028f, 0.026f) * w, Vec3(0.02f, 0.012f, 0.02f) * w},
                       Vec3(0, 1, 0)),
            Skin::Rigid(f.r.J(ft)), 12);
  }
}

void Neck(MeshBuilder& mb, Primitive& prim, const Figure& f) {
  const size_t first = mb.VertexCount();
  const float l = (f.look.killer ? 0.75f : 1.0f) * f.s;
  // Starts 4 cm below the Neck joint, while the torso's top ring ends 3 cm above it, so the two
  // overlap and no gap opens.
  const Vec3 a = f.r.P("Neck") - Vec3(0, 0.04f, 0.01f) * f.s, b = f.r.P("Head") + Vec3(0, 0.06f, 0) * f.s;
  mb.Loft(RingsAlong({a, glm::mix(a, b, 0.5f), b}, {Vec3(0.05f, 0.048f, 0.05f) * l, Vec3(0.045f) * l, Vec3(0.042f) * l}),
          Skin::Rigid(f.r.J("Neck")), 12);
  SkinToBones(prim, first, {f.B("Chest", "Neck", 0.6f), f.B("Neck", "Head"), f.B("Head", b + Vec3(0, 0.1f, 0))}, 0.03f);
}

}  // namespace

CharacterModel MakeHumanoid(const std::string& name, const dw::HumanoidShape& shape, const HumanoidLook& look) {
  CharacterModel cm;
  cm.skeleton = dw::MakeHumanoidSkeleton(shape);
  const Figure f(cm.skeleton, shape, look);
  Primitive legs{"legs", look.legs}, body{"body", look.body}, head{"head", look.skin};
  {
    MeshBuilder mb(legs);
    Pelvis(mb, legs, f);
    Legs(mb, legs, f);
  }
  {
    MeshBuilder mb(body);
    Torso(mb, body, f);
    Arms(mb, body, f);
    if (look.coatHem > 0) Coat(mb, body, f);
    if (look.killer) Hood(mb, body, f);
  }
  {
    MeshBuilder mh(head), ml(legs), mb(body);
    Neck(mh, head, f);
    Face(mh, ml, mb, f);
    // The killer's hands take the skin colour; other hands land in the body slot and look gloved.
    // Claws go to the legs slot.
    Hands(look.killer ? mh : mb, ml, f);
  }
  cm.desc.name = name;
  // Moving empties the locals, so the builders that write to them must be done by now.
  cm.desc.primitives = {std::move(legs), std::move(body), std::move(head)};
  // The result is dereferenced at once, so each listed name must yield a clip.
  for (const std::string& clip : dw::HumanoidClipNames()) cm.desc.clips.push_back(*dw::MakeHumanoidClip(clip, cm.skeleton));
  return cm;
}

}  // namespace genmodels

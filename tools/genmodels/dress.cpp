// Heads, the murderer's hood, and coat skirts.
#include <algorithm>
#include <cmath>

#include "tools/genmodels/humanoid_parts.h"

namespace genmodels {
namespace {

// One horizontal slice of a head, in head units. Front and back depths are separate so a profile
// can be uneven, and z shifts the whole slice forwards or back.
struct HeadLevel {
  float y, rx, front, back, z, square;
};

// Centre of the skull or mask; rings are given over it in head units.
Vec3 HeadCentre(const Figure& f, float hs) { return f.r.P("Head") + Vec3(0, 0.085f, 0.012f) * hs; }

// Converts slices to rings in model space, in the order given; the tables here run from bottom to
// top. The stretch factor changes only the heights, not widths or depths.
std::vector<Ring> HeadRings(Vec3 c, float hs, float stretch, const std::vector<HeadLevel>& levels) {
  std::vector<Ring> rings;
  for (const HeadLevel& l : levels) {
    Ring r;
    r.centre = c + Vec3(0, l.y * stretch, l.z) * hs;
    r.rx = l.rx * hs;
    r.front = l.front * hs;
    r.back = l.back * hs;
    r.squareness = l.square;
    rings.push_back(r);
  }
  return rings;
}

// Eases from 0 to 1 with level ends: a quarter of the way gives about 0.16, halfway gives 0.5. It
// needs e0 and e1 to differ.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

// Builds either the mask or a plain head, all of it rigid to the Head joint. The mask branch
// returns early, so a killer look ignores the cap setting.
void Face(MeshBuilder& skin, MeshBuilder& dark, MeshBuilder& cloth, const Figure& f) {
  const float hs = f.shape.headSize * f.s;
  const Skin rigid = Skin::Rigid(f.r.J("Head"));
  const Vec3 c = HeadCentre(f, hs);
  // Takes positions and radii in head units from the head's centre, so features keep their place
  // when the head size changes.
  auto ellipsoid = [&](MeshBuilder& mb, Vec3 at, Vec3 radii, Quat q, int seg = 8, int rings = 6) {
    mb.Ellipsoid(c + at * hs, radii * hs, q, rigid, seg, rings);
  };
  const Quat none(1, 0, 0, 0);
  if (f.look.killer) {
    // A long pale mask: flat brow, hollow cheeks, a pointed chin.
    skin.Loft(HeadRings(c, hs, 1.0f,
                        {{-0.19f, 0.015f, 0.015f, 0.015f, 0.055f, 0},
                         {-0.17f, 0.04f, 0.045f, 0.035f, 0.045f, 0},
                         {-0.12f, 0.062f, 0.075f, 0.06f, 0.03f, 0.2f},
                         {-0.06f, 0.07f, 0.09f, 0.08f, 0.015f, 0.3f},
                         {0.0f, 0.08f, 0.1f, 0.09f, 0.005f, 0.4f},
                         {0.06f, 0.085f, 0.1f, 0.1f, 0.0f, 0.4f},
                         {0.11f, 0.075f, 0.085f, 0.09f, 0.0f, 0.3f},
                         {0.15f, 0.05f, 0.055f, 0.06f, 0.0f, 0.1f},
                         {0.17f, 0.02f, 0.02f, 0.02f, 0.0f, 0}}),
              rigid, 16);
    // Slanted eye holes, a brow ridge over them, and a thin mouth slit.
    for (float x : {-1.0f, 1.0f}) {
      // x flips both the position and the tilt, which makes the eyes mirror images. Their front
      // reaches 0.104, against about 0.102 for the mask at that height, so only a thin dark patch
      // shows. Moving them back would bury them.
      ellipsoid(dark, {x * 0.034f, 0.035f, 0.092f}, {0.024f, 0.013f, 0.012f}, glm::angleAxis(x * 0.35f, Vec3(0, 0, 1)));
      ellipsoid(skin, {x * 0.036f, 0.058f, 0.09f}, {0.034f, 0.011f, 0.016f}, glm::angleAxis(x * 0.3f, Vec3(0, 0, 1)));
    }
    ellipsoid(dark, {0, -0.085f, 0.082f}, {0.032f, 0.005f, 0.012f}, none);
    ellipsoid(skin, {0, -0.01f, 0.1f}, {0.012f, 0.03f, 0.014f}, glm::angleAxis(-0.15f, Vec3(1, 0, 0)));
    return;
  }
  skin.Loft(HeadRings(c, hs, 1.0f,
                      {{-0.125f, 0.02f, 0.02f, 0.02f, 0.05f, 0},
                       {-0.11f, 0.045f, 0.045f, 0.035f, 0.04f, 0.1f},
                       {-0.075f, 0.07f, 0.07f, 0.065f, 0.02f, 0.2f},
                       {-0.03f, 0.082f, 0.085f, 0.09f, 0.01f, 0.2f},
                       {0.02f, 0.09f, 0.092f, 0.1f, 0.0f, 0.15f},
                       {0.065f, 0.088f, 0.088f, 0.098f, -0.005f, 0.1f},
                       {0.1f, 0.074f, 0.072f, 0.082f, -0.008f, 0},
                       {0.125f, 0.045f, 0.045f, 0.05f, -0.01f, 0},
                       {0.135f, 0.01f, 0.01f, 0.01f, -0.01f, 0}}),
            rigid, 16);
  ellipsoid(skin, {0, 0.0f, 0.088f}, {0.014f, 0.03f, 0.022f}, glm::angleAxis(0.25f, Vec3(1, 0, 0)));  // nose
  ellipsoid(skin, {0, 0.038f, 0.078f}, {0.068f, 0.014f, 0.02f}, none, 12, 6);                         // brow
  ellipsoid(skin, {0, -0.075f, 0.062f}, {0.035f, 0.02f, 0.02f}, none);                                 // chin
  for (float x : {-1.0f, 1.0f}) ellipsoid(skin, {x * 0.088f, 0.0f, -0.005f}, {0.014f, 0.03f, 0.02f}, none, 6, 4);
  if (f.look.cap) {
    // The crown runs up to 0.15 and so encloses the skull, which ends at 0.135.
    cloth.Cylinder(c + Vec3(0, 0.06f, -0.01f) * hs, c + Vec3(0, 0.15f, -0.01f) * hs, 0.098f * hs, 0.104f * hs, rigid, 16);
    // A thin, wider disc set further forward than the crown, so it sticks out in front as the
    // peak.
    cloth.Cylinder(c + Vec3(0, 0.062f, 0.05f) * hs, c + Vec3(0, 0.075f, 0.06f) * hs, 0.11f * hs, 0.105f * hs, rigid, 16);
  }
}

// Wraps the head in a shell whose front is much shallower than its back. At height 0.02 the hood
// reaches 0.055 forward and the mask about 0.103, so the mask shows through the front without a
// cut opening.
void Hood(MeshBuilder& mb, Primitive& prim, const Figure& f) {
  const float hs = f.shape.headSize * f.s;
  const Vec3 c = HeadCentre(f, hs);
  // Marks where the hood's vertices begin, so that SkinToBones can be pointed past anything
  // already in the primitive. prim must be the one mb builds into.
  const size_t first = mb.VertexCount();
  mb.Loft(HeadRings(c, hs, 1.0f,
                    {{-0.3f, 0.1f, 0.05f, 0.12f, -0.04f, 0},
                     {-0.26f, 0.17f, 0.07f, 0.17f, -0.05f, 0.2f},
                     {-0.18f, 0.13f, 0.06f, 0.15f, -0.035f, 0.1f},
                     {-0.08f, 0.122f, 0.075f, 0.14f, -0.02f, 0.1f},
                     {0.02f, 0.124f, 0.07f, 0.14f, -0.015f, 0.1f},
                     {0.12f, 0.112f, 0.06f, 0.13f, -0.02f, 0},
                     {0.19f, 0.085f, 0.04f, 0.11f, -0.035f, 0},
                     {0.235f, 0.04f, 0.015f, 0.07f, -0.06f, 0},
                     {0.25f, 0.01f, 0.01f, 0.02f, -0.09f, 0}}),
          Skin::Rigid(f.r.J("Head")), 18);
  SkinToBones(prim, first, {f.B("Chest", "Neck", 0.7f), f.B("Neck", "Head", 0.8f), f.B("Head", c + Vec3(0, 0.2f, 0))}, 0.04f);
  // The coat bunched over a hunched back.
  const Vec3 chest = f.r.P("Chest");
  // Added after SkinToBones has run, so it keeps its rigid Chest skin.
  mb.Ellipsoid(chest + Vec3(0, 0.16f, -0.07f) * f.s, Vec3(0.17f, 0.17f, 0.07f) * f.s, glm::angleAxis(0.6f, Vec3(1, 0, 0)),
               Skin::Rigid(f.r.J("Chest")), 14, 8);
}

// Lofts a two-sided skirt from waist to hem, lifts the front and the tatters through the shape
// callback, then replaces the rigid skin with hip and thigh weights. As in Hood, mb and prim must
// refer to the same mesh.
void Coat(MeshBuilder& mb, Primitive& prim, const Figure& f) {
  const bool ragged = f.look.killer;
  const Vec3 hips = f.r.P("Hips");
  // The waist scales with the figure, but the hem is used as a plain model height.
  const float waist = hips.y + 0.1f * f.s, hem = f.look.coatHem;
  const float g = f.look.girth * (ragged ? 0.85f : 1.0f);
  const float flare = ragged ? 1.9f : 1.35f, thick = 0.012f * f.s;
  const int n = 7, segments = 28;
  std::vector<Ring> rings;
  std::vector<float> depth;  // 0 at the waist, 1 at the hem
  for (int pass = 0; pass < 2; ++pass)  // up the outside, then down the inside
    for (int i = 0; i < n; ++i) {
      // The first pass runs from hem to waist and the second back down, so rings 6 and 7 both lie
      // at the waist and differ only by the cloth's thickness.
      const float t = pass == 0 ? 1 - static_cast<float>(i) / (n - 1) : static_cast<float>(i) / (n - 1);
      // The square root puts the widening high up: a quarter of the way down, half the flare is
      // already reached, 1.45 for a ragged coat with flare 1.9.
      const float spread = 1 + (flare - 1) * std::sqrt(t);
      const float inset = pass == 0 ? 0 : thick;
      Ring r;
      r.centre = Vec3(0, glm::mix(waist, hem, t), hips.z - 0.01f * f.s - 0.03f * f.s * t);
      r.rx = 0.155f * f.s * g * spread - inset;
      r.front = 0.125f * f.s * g * spread - inset;
      r.back = 0.115f * f.s * g * spread * (1 + 0.25f * t) - inset;
      rings.push_back(r);
      // Must stay in step with rings, since the callback looks up its depth by ring number.
      depth.push_back(t);
    }
  const float length = waist - hem;
  auto shape = [&](int ring, int seg, Vec3 p) {
    const float t = depth[static_cast<size_t>(ring)];
    const float a = 2 * kPi * static_cast<float>(seg) / segments;
    // Angles past half a turn fold back, so segment 27 of 28 is as near the front as segment 1 and
    // the opening is symmetric.
    const float fromFront = std::min(a, 2 * kPi - a);  // radians from the front centre
    // The coat hangs open at the front, in a V up to the waist.
    const float open = std::pow(std::max(0.0f, 1 - fromFront / (ragged ? 0.7f : 0.45f)), 1.5f);
    // The factor t keeps the waist fixed. At the front centre of the hem the lift is 0.55 of the
    // skirt's length, or 0.85 when ragged.
    float rise = open * (ragged ? 0.85f : 0.55f) * length * t;
    if (ragged) {  // torn hem: uneven tatters
      // A fixed scatter, the same on every run: segments 0, 1 and 2 give 3, 0 and 4. It depends on
      // the segment alone, so the outer and inner cloth rise together. The pattern repeats every
      // 14 segments and therefore closes cleanly at 28.
      const int k = (seg * 11 + 3) % 7;
      rise += (static_cast<float>(k) / 6.0f) * 0.16f * length * t * t + (seg % 2) * 0.05f * length * t;
    }
    return p + Vec3(0, rise, 0);
  };
  const size_t first = mb.VertexCount();
  mb.Loft(rings, Skin::Rigid(f.r.J("Hips")), segments, shape, true);
  // Hips at the waist, the thighs taking over down the skirt; each side follows its own leg.
  const int hipsJ = f.r.J("Hips"), l = f.r.J("UpperLegL"), r = f.r.J("UpperLegR");
  // Starting at first leaves the weights of anything built earlier in this primitive untouched.
  for (size_t v = first; v < prim.vertices.size(); ++v) {
    Vertex& vert = prim.vertices[v];
    // Uses the height after lifting, so a raised tatter is weighted for where it ends up, not for
    // its ring. The floor avoids dividing by zero when the hem is at the waist.
    const float t = std::clamp((waist - vert.position.y) / std::max(length, 0.01f), 0.0f, 1.0f);
    // The thighs take at most 0.85, from 0.7 of the way down, so the hips always keep some hold on
    // the hem.
    const float legs = 0.85f * Smooth(0.05f, 0.7f, t);
    // Negative x is the left side. The 0.12 wide blend shares the middle: at the hem with x 0, the
    // hips get 0.15 and each thigh 0.425, which adds up to 1.
    const float left = Smooth(-0.06f, 0.06f, -vert.position.x);
    const std::uint8_t joints[3] = {static_cast<std::uint8_t>(hipsJ), static_cast<std::uint8_t>(l), static_cast<std::uint8_t>(r)};
    const float weights[3] = {1 - legs, legs * left, legs * (1 - left)};
    for (int k = 0; k < 4; ++k) {
      // The fourth slot is cleared along with its weight, so nothing is left over from the rigid
      // skin.
      vert.joints[k] = k < 3 ? joints[k] : 0;
      vert.weights[k] = k < 3 ? weights[k] : 0;
    }
  }
}

}  // namespace genmodels

// Sleeves and hands of the humanoids.
#include <cmath>

#include "tools/genmodels/humanoid_parts.h"

namespace genmodels {

// Each sleeve is one tube through shoulder, elbow and wrist. The joints fix its length and
// look.limb scales its thickness alone; SkinToBones then replaces the rigid upper-arm weights so
// that the tube bends at the elbow.
void Arms(MeshBuilder& mb, Primitive& prim, const Figure& f) {
  const float l = f.look.limb * f.s;
  for (const char* side : {"L", "R"}) {
    // The left side lies at -X, so the offset of -x * 0.015 below moves the sleeve's top towards
    // the body on both sides.
    const float x = side[0] == 'L' ? -1.0f : 1.0f;
    const std::string sh = std::string("Shoulder") + side, u = std::string("UpperArm") + side,
                      lo = std::string("LowerArm") + side, h = std::string("Hand") + side;
    const Vec3 top = f.r.P(u) + Vec3(-x * 0.015f, 0.035f, 0) * f.s, elbow = f.r.P(lo), wrist = f.r.P(h);
    const Vec3 dir = glm::normalize(wrist - elbow);
    const size_t first = mb.VertexCount();
    std::vector<Vec3> pts = {top - Vec3(0, 0.02f, 0) * f.s, f.r.P(u) - Vec3(0, 0.01f, 0) * f.s,
                             glm::mix(f.r.P(u), elbow, 0.45f), glm::mix(f.r.P(u), elbow, 0.85f), elbow,
                             glm::mix(elbow, wrist, 0.3f), glm::mix(elbow, wrist, 0.8f)};
    std::vector<Vec3> radii = {Vec3(0.03f), Vec3(0.062f, 0.06f, 0.058f), Vec3(0.048f, 0.05f, 0.05f), Vec3(0.04f),
                               Vec3(0.038f, 0.036f, 0.04f), Vec3(0.042f, 0.04f, 0.042f), Vec3(0.032f)};
    if (f.look.killer) {  // a bell of ragged cuff at the wrist
      // The last ring steps back 2 cm inside the sleeve, which leaves the cuff hollow instead of
      // capping it flat.
      pts.insert(pts.end(), {wrist + dir * 0.0f, wrist + dir * (0.015f * f.s), wrist - dir * (0.02f * f.s)});
      radii.insert(radii.end(), {Vec3(0.05f), Vec3(0.055f), Vec3(0.02f)});
    } else {
      pts.insert(pts.end(), {wrist, wrist + dir * (0.01f * f.s)});
      radii.insert(radii.end(), {Vec3(0.03f), Vec3(0.02f)});
    }
    for (Vec3& r : radii) r *= l;
    // The ring before the last; for the ragged sleeve that is index 8 of ten rings, the widest one
    // just past the wrist.
    const int cuff = static_cast<int>(pts.size()) - 2;
    MeshBuilder::Shaper ragged;
    // Segments 0 to 4 give (seg * 7) % 5 = 0, 2, 4, 1, 3, so the edge hangs down by 0, 1.5, 3,
    // 0.75 and 2.25 cm times s: uneven, yet the same on every run.
    if (f.look.killer)
      ragged = [cuff, dir, s = f.s](int ring, int seg, Vec3 p) {
        return ring == cuff ? p + dir * (0.03f * s * static_cast<float>((seg * 7) % 5) / 4.0f) : p;
      };
    mb.Loft(RingsAlong(pts, radii), Skin::Rigid(f.r.J(u)), 14, ragged);
    SkinToBones(prim, first, {f.B(sh, u, 0.5f), f.B(u, lo), f.B(lo, h), f.B(h, wrist + dir * 0.1f, 0.5f)}, 0.03f);
  }
}

// Everything here is rigid on the hand joint, so the fingers do not move separately. Plain hands
// end with a mitten and a thumb; the killer also gets a wrist piece, four fingers and claws.
void Hands(MeshBuilder& skin, MeshBuilder& nails, const Figure& f) {
  const bool killer = f.look.killer;
  const float hs = f.shape.handSize * f.s * (killer ? 0.75f : 1.0f);
  for (const char* side : {"L", "R"}) {
    const float x = side[0] == 'L' ? -1.0f : 1.0f;
    const std::string lo = std::string("LowerArm") + side, h = std::string("Hand") + side;
    const Vec3 wrist = f.r.P(h);
    const Vec3 dir = glm::normalize(wrist - f.r.P(lo));
    const Vec3 out(x, 0, 0);                       // the back of the hand faces out
    // For an arm hanging straight down this is +Z on the right and -Z on the left; thumbSide flips
    // the left one so that both thumbs point forwards. A forearm along X would make the cross
    // product zero, so the bind pose must not hold one.
    const Vec3 across = glm::normalize(glm::cross(dir, out));  // along the knuckles, thumb side first
    const Vec3 thumbSide = across.z > 0 ? across : -across;
    const Skin rigid = Skin::Rigid(f.r.J(h));
    auto at = [&](float along) { return wrist + dir * (along * hs); };
    if (killer)  // bony wrist between the cuff and the palm
      skin.Loft(RingsAlong({at(-0.06f), at(0.0f), at(0.03f)}, {Vec3(0.018f) * hs, Vec3(0.02f, 0.016f, 0.016f) * hs, Vec3(0.02f) * hs}, out),
                rigid, 10);
    std::vector<Vec3> palm = {at(0.0f), at(0.03f), at(0.06f), at(0.09f)};
    std::vector<Vec3> radii = {Vec3(0.024f, 0.016f, 0.016f), Vec3(0.036f, 0.016f, 0.017f), Vec3(0.042f, 0.015f, 0.017f),
                               Vec3(0.043f, 0.013f, 0.015f)};
    if (!killer) {  // fingers closed together, a mitten
      palm.insert(palm.end(), {at(0.13f), at(0.165f), at(0.175f)});
      radii.insert(radii.end(), {Vec3(0.038f, 0.011f, 0.012f), Vec3(0.03f, 0.01f, 0.01f), Vec3(0.02f, 0.007f, 0.007f)});
    } else {
      palm.push_back(at(0.1f));
      radii.push_back(Vec3(0.02f, 0.008f, 0.008f));
    }
    for (Vec3& r : radii) r *= hs;
    skin.Loft(RingsAlong(palm, radii, out), rigid, 12);
    // Thumb from the heel of the palm, forwards and down.
    const Vec3 t0 = at(0.025f) + thumbSide * (0.025f * hs) - out * (0.005f * hs);
    const Vec3 td = glm::normalize(dir + thumbSide * 0.8f);
    const float tl = killer ? 1.6f : 1.0f;
    skin.Loft(RingsAlong({t0, t0 + td * (0.035f * hs * tl), t0 + glm::normalize(dir + thumbSide * 0.3f) * (0.07f * hs * tl)},
                         {Vec3(0.014f) * hs, Vec3(0.012f) * hs, Vec3(0.007f) * hs}, out),
              rigid, 8);
    if (!killer) continue;
    // Long fingers curling towards the palm, each ending in a dark hooked claw.
    const Vec3 curl = -out;
    for (int k = 0; k < 4; ++k) {
      // Gives -0.0345, -0.0115, 0.0115 and 0.0345: four fingers centred on the palm, 2.3 cm apart
      // before scaling by hs.
      const float spread = (static_cast<float>(k) - 1.5f) * 0.023f;
      const float len = (k == 1 || k == 2 ? 1.0f : 0.85f) * hs;
      const Vec3 splay = across * (spread * 0.35f);
      const Vec3 p0 = at(0.085f) + across * (spread * hs);
      // Each segment adds more curl, 0, then 0.45, then 1.0, or about 0, 24 and 45 degrees; the
      // claw's 1.6 carries the hook on to about 58.
      const Vec3 p1 = p0 + glm::normalize(dir + splay) * (0.07f * len);
      const Vec3 p2 = p1 + glm::normalize(dir + splay + curl * 0.45f) * (0.06f * len);
      const Vec3 p3 = p2 + glm::normalize(dir + splay + curl * 1.0f) * (0.045f * len);
      skin.Loft(RingsAlong({p0, p1, p2, p3}, {Vec3(0.012f) * hs, Vec3(0.01f, 0.011f, 0.01f) * hs, Vec3(0.009f) * hs, Vec3(0.007f) * hs}, out),
                rigid, 8);
      const Vec3 cd = glm::normalize(dir + splay + curl * 1.6f);
      // Starts a little behind the fingertip so that finger and claw overlap, and tapers to a
      // tenth of its radius.
      nails.Cylinder(p3 - cd * (0.01f * hs), p3 + cd * (0.06f * len), 0.008f * hs, 0.0008f * hs, rigid, 6);
    }
    nails.Cylinder(t0 + glm::normalize(dir + thumbSide * 0.3f) * (0.065f * hs * tl),
                   t0 + glm::normalize(dir + thumbSide * 0.1f + curl * 1.2f) * (0.07f * hs * tl) + dir * (0.05f * hs), 0.007f * hs,
                   0.0008f * hs, rigid, 6);
  }
}

}  // namespace genmodels

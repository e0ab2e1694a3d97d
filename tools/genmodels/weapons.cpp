#include "tools/genmodels/weapons.h"

#include <cmath>

namespace genmodels {
namespace {

const Quat kNone(1, 0, 0, 0);
const Skin kRigid = Skin::Rigid(0);
const Vec3 kGunMetal{0.16f, 0.17f, 0.19f}, kPolymer{0.09f, 0.09f, 0.1f}, kWood{0.45f, 0.26f, 0.12f};

Quat TiltX(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0)); }

struct Gun {
  Primitive metal{"metal", kGunMetal}, body{"body", kPolymer}, trim{"trim", kWood};
  MeshBuilder m{metal}, b{body}, t{trim};
  ModelDesc Done(const char* name) { return {name, {metal, body, trim}}; }
  // Trigger guard: a flat ring under the frame in front of the grip.
  void Guard(float z, float y, float r) { m.Torus({0, y, z}, {1, 0, 0}, r, 0.0035f, kRigid, 14, 5); }
  void Barrel(float z0, float z1, float y, float r, float x = 0) {
    m.Cylinder({x, y, z0}, {x, y, z1}, r, r, kRigid, 12);
  }
};

// Compact polymer pistol: dark slide over a black frame, steep grip.
ModelDesc Glock() {
  Gun g;
  g.m.Box({0, 0.032f, 0.055f}, {0.013f, 0.015f, 0.095f}, kNone, kRigid);  // slide
  g.b.Box({0, 0.008f, 0.05f}, {0.012f, 0.01f, 0.085f}, kNone, kRigid);    // frame
  g.b.Box({0, -0.045f, -0.012f}, {0.013f, 0.055f, 0.022f}, TiltX(-14), kRigid);  // grip
  g.Guard(0.035f, -0.012f, 0.018f);
  g.Barrel(0.148f, 0.152f, 0.035f, 0.006f);
  g.m.Box({0, 0.049f, 0.14f}, {0.002f, 0.003f, 0.004f}, kNone, kRigid);  // front sight
  g.m.Box({0, 0.049f, -0.03f}, {0.008f, 0.003f, 0.004f}, kNone, kRigid); // rear sight
  return g.Done("Glock");
}

// Heavy pistol: long bright slide with a wide barrel, wooden grip panels.
ModelDesc Deagle() {
  Gun g;
  g.metal.color = {0.62f, 0.64f, 0.67f};
  g.m.Box({0, 0.038f, 0.07f}, {0.016f, 0.019f, 0.12f}, kNone, kRigid);
  g.m.Box({0, 0.01f, 0.06f}, {0.015f, 0.011f, 0.1f}, kNone, kRigid);
  g.Barrel(0.19f, 0.196f, 0.04f, 0.009f);
  g.t.Box({0, -0.05f, -0.014f}, {0.017f, 0.06f, 0.025f}, TiltX(-12), kRigid);
  g.Guard(0.04f, -0.014f, 0.02f);
  g.m.Box({0, 0.06f, 0.18f}, {0.003f, 0.004f, 0.005f}, kNone, kRigid);
  return g.Done("Deagle");
}

// Assault rifle: wooden stock and handguard, long barrel with a gas tube, curved magazine.
ModelDesc Ak47() {
  Gun g;
  g.m.Box({0, 0.025f, 0.07f}, {0.021f, 0.03f, 0.17f}, kNone, kRigid);  // receiver
  g.t.Box({0, 0.018f, 0.31f}, {0.024f, 0.024f, 0.075f}, kNone, kRigid);  // handguard
  g.Barrel(0.24f, 0.6f, 0.028f, 0.009f);
  g.m.Cylinder({0, 0.05f, 0.25f}, {0, 0.05f, 0.44f}, 0.008f, 0.008f, kRigid, 10);  // gas tube
  g.m.Box({0, 0.065f, 0.55f}, {0.003f, 0.014f, 0.004f}, kNone, kRigid);  // front sight
  // The magazine curves forward as it goes down.
  for (int i = 0; i < 4; ++i) {
    const float a = 8.0f + 9.0f * static_cast<float>(i);
    const float y = -0.02f - 0.042f * static_cast<float>(i);
    const float z = 0.15f + 0.012f * static_cast<float>(i * i);
    g.m.Box({0, y, z}, {0.011f, 0.024f, 0.027f}, TiltX(-a), kRigid);
  }
  g.b.Box({0, -0.04f, -0.02f}, {0.013f, 0.045f, 0.02f}, TiltX(-18), kRigid);  // pistol grip
  g.Guard(0.04f, -0.016f, 0.02f);
  g.t.Box({0, -0.01f, -0.24f}, {0.02f, 0.035f, 0.16f}, TiltX(-8), kRigid);  // stock
  g.t.Box({0, -0.035f, -0.4f}, {0.022f, 0.055f, 0.012f}, TiltX(-8), kRigid);  // butt
  return g.Done("Ak47");
}

// Bullpup rifle in olive: the magazine sits behind the grip, a long carry handle on top.
ModelDesc Famas() {
  Gun g;
  g.body.color = {0.3f, 0.33f, 0.2f};
  g.b.Box({0, 0.03f, 0.0f}, {0.026f, 0.045f, 0.3f}, kNone, kRigid);   // body
  g.b.Box({0, 0.115f, 0.02f}, {0.008f, 0.008f, 0.22f}, kNone, kRigid);  // carry handle
  for (float z : {-0.17f, 0.21f}) g.b.Box({0, 0.09f, z}, {0.007f, 0.022f, 0.012f}, kNone, kRigid);
  g.Barrel(0.3f, 0.44f, 0.035f, 0.008f);
  g.m.Box({0, -0.05f, -0.16f}, {0.01f, 0.05f, 0.022f}, TiltX(-6), kRigid);  // magazine
  g.b.Box({0, -0.045f, 0.04f}, {0.012f, 0.045f, 0.018f}, TiltX(-14), kRigid);  // grip
  g.Guard(0.09f, -0.03f, 0.03f);
  g.b.Box({0, 0.02f, -0.31f}, {0.028f, 0.05f, 0.012f}, kNone, kRigid);  // butt plate
  return g.Done("Famas");
}

// Submachine gun: slim round receiver, straight magazine, sliding wire stock.
ModelDesc Mp5() {
  Gun g;
  g.m.Cylinder({0, 0.03f, -0.08f}, {0, 0.03f, 0.2f}, 0.019f, 0.019f, kRigid, 14);  // receiver
  g.b.Box({0, 0.012f, 0.2f}, {0.022f, 0.026f, 0.06f}, kNone, kRigid);  // handguard
  g.Barrel(0.26f, 0.32f, 0.03f, 0.008f);
  g.m.Box({0, -0.055f, 0.12f}, {0.01f, 0.06f, 0.018f}, TiltX(-10), kRigid);  // magazine
  g.b.Box({0, -0.035f, -0.02f}, {0.012f, 0.04f, 0.018f}, TiltX(-16), kRigid);  // grip
  g.Guard(0.03f, -0.01f, 0.018f);
  for (float x : {-0.014f, 0.014f}) g.m.Cylinder({x, 0.025f, -0.08f}, {x, 0.02f, -0.28f}, 0.004f, 0.004f, kRigid, 8);
  g.m.Box({0, 0.0f, -0.28f}, {0.02f, 0.04f, 0.006f}, kNone, kRigid);  // butt plate
  g.m.Cylinder({0, 0.06f, 0.22f}, {0, 0.066f, 0.22f}, 0.008f, 0.008f, kRigid, 10);  // front sight ring
  return g.Done("Mp5");
}

// Sawn-off shotgun: two fat barrels side by side, wooden forend and a short grip stock.
ModelDesc SawedGun() {
  Gun g;
  for (float x : {-0.0125f, 0.0125f}) g.Barrel(0.02f, 0.34f, 0.03f, 0.012f, x);
  g.m.Box({0, 0.03f, 0.08f}, {0.003f, 0.004f, 0.24f}, kNone, kRigid);  // rib between the barrels
  g.t.Box({0, 0.008f, 0.18f}, {0.02f, 0.014f, 0.09f}, kNone, kRigid);  // forend
  g.m.Box({0, 0.022f, -0.01f}, {0.026f, 0.028f, 0.045f}, kNone, kRigid);  // action
  g.t.Box({0, -0.04f, -0.08f}, {0.018f, 0.05f, 0.05f}, TiltX(-28), kRigid);  // grip stock
  g.Guard(0.005f, -0.015f, 0.017f);
  return g.Done("SawedGun");
}

// A cardboard box with a label band and a few rounds standing on the lid.
ModelDesc AmmoBox(const char* name, Vec3 boxColor, Vec3 tipColor, int rounds, float radius, float height) {
  Primitive box{"box", boxColor}, label{"label", {0.92f, 0.9f, 0.82f}}, brass{"brass", {0.8f, 0.62f, 0.25f}},
      tip{"tip", tipColor};
  MeshBuilder b(box), l(label), s(brass), t(tip);
  b.Box({0, 0.045f, 0}, {0.09f, 0.045f, 0.06f}, kNone, kRigid);
  l.Box({0, 0.045f, 0.0605f}, {0.06f, 0.02f, 0.001f}, kNone, kRigid);
  l.Box({0, 0.045f, -0.0605f}, {0.06f, 0.02f, 0.001f}, kNone, kRigid);
  const float step = 0.16f / static_cast<float>(rounds);
  for (int i = 0; i < rounds; ++i) {
    const float x = -0.08f + step * (static_cast<float>(i) + 0.5f);
    const float z = (i % 2 == 0) ? -0.02f : 0.02f;
    s.Cylinder({x, 0.09f, z}, {x, 0.09f + height * 0.65f, z}, radius, radius, kRigid, 10);
    t.Cylinder({x, 0.09f + height * 0.65f, z}, {x, 0.09f + height, z}, radius, radius * 0.45f, kRigid, 10);
  }
  return {name, {box, label, brass, tip}};
}

}  // namespace

std::vector<ModelDesc> MakeWeapons() {
  return {Glock(),
          Deagle(),
          Ak47(),
          Famas(),
          Mp5(),
          SawedGun(),
          AmmoBox("AmmoPistols", {0.2f, 0.35f, 0.65f}, {0.72f, 0.45f, 0.25f}, 6, 0.006f, 0.028f),
          AmmoBox("AmmoAssaults", {0.32f, 0.4f, 0.22f}, {0.6f, 0.6f, 0.64f}, 5, 0.006f, 0.05f),
          AmmoBox("AmmoShotguns", {0.6f, 0.16f, 0.12f}, {0.75f, 0.15f, 0.12f}, 4, 0.011f, 0.06f),
          AmmoBox("AmmoSmgs", {0.78f, 0.52f, 0.15f}, {0.7f, 0.45f, 0.3f}, 7, 0.005f, 0.026f)};
}

}  // namespace genmodels

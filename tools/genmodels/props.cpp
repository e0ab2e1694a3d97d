/*
 * Builds the fixed set of props from boxes, cylinders, ellipsoids and tori with hand-placed sizes.
 * Each function fills one Primitive per material through MeshBuilders that refer to it, and only
 * then puts the primitives into the returned ModelDesc, so shapes must be added before the return.
 * Box sizes are half extents, and neighbouring parts often overlap slightly to leave no gap.
 * MakeProps gathers the results into one list.
 */
#include "tools/genmodels/props.h"

namespace genmodels {
namespace {

const Quat kNone(1, 0, 0, 0);
// Puts the full weight of each vertex on joint 0, with no blending.
const Skin kRigid = Skin::Rigid(0);
const Vec3 kWood{0.45f, 0.30f, 0.18f}, kDarkWood{0.28f, 0.18f, 0.11f}, kMetal{0.55f, 0.56f, 0.58f}, kBrass{0.78f, 0.62f, 0.25f};

// The leaf runs from x = 0 at the hinge to 0.9, so the handle at 0.8 sits near the free edge.
ModelDesc Door() {
  Primitive panel{"door", kDarkWood}, handle{"handle", kBrass};
  MeshBuilder p(panel), h(handle);
  p.Box({0.45f, 1.0f, 0}, {0.45f, 1.0f, 0.025f}, kNone, kRigid);
  // Half depth 0.035 against the leaf's 0.025 makes one box stand out by 0.01 on both faces.
  for (float y : {0.55f, 1.45f}) p.Box({0.45f, y, 0}, {0.33f, 0.3f, 0.035f}, kNone, kRigid);  // raised panels
  // The sign of z mirrors the handle, giving each face a stem and a knob.
  for (float z : {-1.0f, 1.0f}) {
    h.Cylinder({0.8f, 1.0f, z * 0.025f}, {0.8f, 1.0f, z * 0.07f}, 0.012f, 0.012f, kRigid, 8);
    h.Ellipsoid({0.8f, 1.0f, z * 0.075f}, {0.03f, 0.03f, 0.02f}, kNone, kRigid, 10, 6);
  }
  return {"Door", {panel, handle}};
}

ModelDesc Bed() {
  Primitive frame{"frame", kWood}, linen{"linen", {0.82f, 0.80f, 0.74f}};
  MeshBuilder f(frame), l(linen);
  f.Box({0, 0.22f, 0}, {0.5f, 0.1f, 1.0f}, kNone, kRigid);
  f.Box({0, 0.55f, -0.98f}, {0.52f, 0.45f, 0.03f}, kNone, kRigid);  // headboard
  f.Box({0, 0.35f, 0.99f}, {0.52f, 0.25f, 0.025f}, kNone, kRigid);
  for (float x : {-0.46f, 0.46f})
    for (float z : {-0.96f, 0.96f}) f.Box({x, 0.06f, z}, {0.035f, 0.06f, 0.035f}, kNone, kRigid);
  // The mattress spans y 0.31 to 0.45 and sinks 0.01 into the frame, whose top is at 0.32.
  l.Box({0, 0.38f, 0.02f}, {0.48f, 0.07f, 0.95f}, kNone, kRigid);
  l.Ellipsoid({0, 0.5f, -0.75f}, {0.32f, 0.06f, 0.14f}, kNone, kRigid);
  return {"Bed", {frame, linen}};
}

ModelDesc Table() {
  Primitive wood{"wood", kWood};
  MeshBuilder w(wood);
  w.Box({0, 0.735f, 0}, {0.6f, 0.025f, 0.4f}, kNone, kRigid);
  // Centre and half height are equal, so the legs stand on y = 0 and end at 0.71, exactly under
  // the top.
  for (float x : {-0.54f, 0.54f})
    for (float z : {-0.34f, 0.34f}) w.Box({x, 0.355f, z}, {0.03f, 0.355f, 0.03f}, kNone, kRigid);
  return {"Table", {wood}};
}

ModelDesc Chair() {
  Primitive wood{"wood", kWood};
  MeshBuilder w(wood);
  w.Box({0, 0.45f, 0}, {0.22f, 0.025f, 0.22f}, kNone, kRigid);
  for (float x : {-0.19f, 0.19f})
    for (float z : {-0.19f, 0.19f}) w.Box({x, 0.215f, z}, {0.02f, 0.215f, 0.02f}, kNone, kRigid);
  // The back posts start at 0.47, just inside the seat, which ends at 0.475. They stand at -Z, so
  // the chair faces +Z.
  for (float x : {-0.19f, 0.19f}) w.Box({x, 0.7f, -0.19f}, {0.02f, 0.23f, 0.02f}, kNone, kRigid);
  w.Box({0, 0.82f, -0.19f}, {0.2f, 0.08f, 0.015f}, kNone, kRigid);
  return {"Chair", {wood}};
}

ModelDesc Lamp() {
  Primitive metal{"metal", kBrass}, shade{"shade", {0.95f, 0.85f, 0.6f}};
  MeshBuilder m(metal), s(shade);
  m.Cylinder({0, 0, 0}, {0, 0.03f, 0}, 0.16f, 0.14f, kRigid, 16);
  m.Cylinder({0, 0.03f, 0}, {0, 1.35f, 0}, 0.015f, 0.015f, kRigid, 8);
  // Starts at 1.25, below the pole's end at 1.35, so the pole reaches into the shade.
  s.Cylinder({0, 1.25f, 0}, {0, 1.55f, 0}, 0.24f, 0.13f, kRigid, 16);
  return {"Lamp", {metal, shade}};
}

ModelDesc Key() {
  Primitive brass{"metal", kBrass};
  MeshBuilder b(brass);
  b.Torus({0, 0, -0.03f}, {0, 1, 0}, 0.018f, 0.005f, kRigid, 16, 6);
  // Starts at z = -0.012, the middle of the ring's tube (-0.03 + 0.018), so shaft and ring join.
  b.Cylinder({0, 0, -0.012f}, {0, 0, 0.06f}, 0.004f, 0.004f, kRigid, 8);
  b.Box({0, -0.007f, 0.05f}, {0.002f, 0.007f, 0.004f}, kNone, kRigid);
  b.Box({0, -0.005f, 0.038f}, {0.002f, 0.005f, 0.003f}, kNone, kRigid);
  return {"Key", {brass}};
}

ModelDesc Coin() {
  Primitive gold{"gold", {0.95f, 0.78f, 0.2f}};
  MeshBuilder g(gold);
  g.Cylinder({0, 0.12f, -0.012f}, {0, 0.12f, 0.012f}, 0.12f, 0.12f, kRigid, 24);  // stands on its edge, faces +Z
  // The tube's 0.014 exceeds the disc's half thickness of 0.012, which leaves a raised rim on both
  // faces.
  g.Torus({0, 0.12f, 0}, {0, 0, 1}, 0.11f, 0.014f, kRigid, 24, 6);
  return {"Coin", {gold}};
}

ModelDesc Axe() {
  Primitive handle{"wood", kWood}, head{"metal", kMetal};
  MeshBuilder h(handle), m(head);
  h.Cylinder({0, -0.15f, 0}, {0, 0.55f, 0}, 0.018f, 0.015f, kRigid, 8);
  m.Box({0.06f, 0.5f, 0}, {0.07f, 0.04f, 0.008f}, kNone, kRigid);
  // Thinner and taller than the block before it, and overlapping it by 0.01 in x, so the cutting
  // edge points along +X.
  m.Box({0.14f, 0.5f, 0}, {0.02f, 0.085f, 0.005f}, kNone, kRigid);
  return {"Axe", {handle, head}};
}

ModelDesc Hammer() {
  Primitive handle{"wood", kWood}, head{"metal", kMetal};
  MeshBuilder h(handle), m(head);
  h.Cylinder({0, -0.08f, 0}, {0, 0.26f, 0}, 0.014f, 0.012f, kRigid, 8);
  // The head begins at y = 0.25, 0.01 below the handle's top; the cylinder that follows extends it
  // on the +X side only.
  m.Box({0, 0.27f, 0}, {0.06f, 0.02f, 0.02f}, kNone, kRigid);
  m.Cylinder({0.06f, 0.27f, 0}, {0.09f, 0.27f, 0}, 0.022f, 0.022f, kRigid, 10);
  return {"Hammer", {handle, head}};
}

ModelDesc Plank() {
  Primitive wood{"wood", kWood};
  MeshBuilder w(wood);
  w.Box({0, 0.015f, 0}, {0.6f, 0.015f, 0.1f}, kNone, kRigid);
  return {"Plank", {wood}};
}

}  // namespace

// The list order is the order in which main writes the files, each named after its ModelDesc.
std::vector<ModelDesc> MakeProps() {
  return {Door(), Bed(), Table(), Chair(), Lamp(), Key(), Coin(), Axe(), Hammer(), Plank()};
}

}  // namespace genmodels

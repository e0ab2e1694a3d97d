#pragma once
// Smooth low-poly solids for placeholder models, with optional two-joint skin weights.
// Built in engine space (+X right, +Y up, +Z forward); each triangle's cross(b - a, c - a)
// points out of the solid here (the writer flips it for the file).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace genmodels {

using dw::Quat;
using dw::Vec2;
using dw::Vec3;

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  std::uint8_t joints[4] = {0, 0, 0, 0};
  float weights[4] = {1, 0, 0, 0};
};

// Binds a solid to joint `a`; with `b` >= 0, b's weight ramps from 0 to `maxB` as the vertex goes
// from `from` to `to` along the axis p0 -> p1 (0 at p0, 1 at p1; from > to ramps the other way).
struct Skin {
  int a = 0;
  int b = -1;
  Vec3 p0{0, 0, 0}, p1{0, 1, 0};
  float from = 0, to = 1, maxB = 0.5f;
  static Skin Rigid(int joint) { return Skin{joint}; }
};

struct Primitive {
  std::string material;  // material slot name
  Vec3 color{0.7f, 0.7f, 0.7f};
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

class MeshBuilder {
 public:
  explicit MeshBuilder(Primitive& target) : p_(target) {}

  // Ellipsoid with radii along its own axes, turned by `rotation`.
  void Ellipsoid(Vec3 centre, Vec3 radii, Quat rotation, const Skin& skin, int segments = 12, int rings = 8);
  // Capsule from a to b, radius ra at a and rb at b, rounded ends.
  void Capsule(Vec3 a, Vec3 b, float ra, float rb, const Skin& skin, int segments = 10, int rings = 4);
  // Closed cylinder (or cone frustum) from a to b.
  void Cylinder(Vec3 a, Vec3 b, float ra, float rb, const Skin& skin, int segments = 12);
  // Box with flat faces, half extents along its own axes.
  void Box(Vec3 centre, Vec3 half, Quat rotation, const Skin& skin);
  // Ring around the axis through `centre` along `axis`.
  void Torus(Vec3 centre, Vec3 axis, float radius, float tube, const Skin& skin, int segments = 16, int sides = 6);

 private:
  std::uint32_t Add(Vec3 position, Vec3 normal, Vec2 uv, const Skin& skin);
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  // Stops the generator when the triangles from `firstIndex` on enclose negative volume.
  void Check(size_t firstIndex, const char* what);
  Primitive& p_;
};

// Volume enclosed by the triangles from `firstIndex` on; positive when they face outwards.
float SignedVolume(const Primitive& p, size_t firstIndex = 0);

// Rotation that turns +Y onto `dir`.
Quat FromUp(Vec3 dir);

}  // namespace genmodels

#pragma once
// Smooth low-poly solids for placeholder models, with optional two-joint skin weights.
// Built in engine space (+X right, +Y up, +Z forward); each triangle's cross(b - a, c - a)
// points out of the solid here (the writer flips it for the file).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace genmodels {

inline constexpr float kPi = 3.14159265358979f;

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

// One cross-section of a loft: an ellipse around `centre` in the frame's XZ plane (the frame's
// +Y runs along the tube). The front half (+Z) and back half (-Z) may have different depths.
struct Ring {
  Vec3 centre{0, 0, 0};
  Quat frame{1, 0, 0, 0};
  float rx = 0.05f;
  float front = 0.05f, back = 0.05f;
  float squareness = 0;  // 0 an ellipse, towards 1 a rounded box
};

// A joint's bone for proximity skinning: the segment a -> b drives the skin near it.
struct Bone {
  int joint = 0;
  Vec3 a{0, 0, 0}, b{0, 0, 0};
  float reach = 1;  // > 1 pulls more skin towards this bone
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
  // Smooth tube through `rings` (at least two), closed by a pole at each end; normals averaged
  // over the faces. `rings` must run so the frame's +Y points from the first ring to the last.
  // `shape(ring, segment, position)` may move a vertex (ragged hems, knuckles); nullptr keeps it.
  using Shaper = std::function<Vec3(int ring, int segment, Vec3 position)>;
  // With `loop` the last ring joins the first instead (a shell: up the outside, down the inside).
  void Loft(const std::vector<Ring>& rings, const Skin& skin, int segments = 14, const Shaper& shape = nullptr,
            bool loop = false);
  [[nodiscard]] Primitive& Target() { return p_; }
  // Vertices added from here on; for SkinToBones.
  [[nodiscard]] size_t VertexCount() const { return p_.vertices.size(); }

 private:
  std::uint32_t Add(Vec3 position, Vec3 normal, Vec2 uv, const Skin& skin);
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  // Stops the generator when the triangles from `firstIndex` on enclose negative volume.
  void Check(size_t firstIndex, const char* what);
  Primitive& p_;
};

// Rebinds vertices from `firstVertex` on to up to three of `bones`, by distance to each segment;
// `softness` (metres) widens the blend where bones meet.
void SkinToBones(Primitive& p, size_t firstVertex, const std::vector<Bone>& bones, float softness = 0.03f);

// Rings along a path of points, each ring's +Y along the path; radii given per point.
// `front` is the direction the rings' +Z leans towards (the knee's front, the back of the hand).
std::vector<Ring> RingsAlong(const std::vector<Vec3>& points, const std::vector<Vec3>& radii /* rx, front, back */,
                             Vec3 front = Vec3(0, 0, 1));

// Volume enclosed by the triangles from `firstIndex` on; positive when they face outwards.
float SignedVolume(const Primitive& p, size_t firstIndex = 0);

// Rotation that turns +Y onto `dir`.
Quat FromUp(Vec3 dir);

}  // namespace genmodels

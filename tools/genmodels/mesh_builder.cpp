/*
 * Builds closed solids by appending vertices and triangles to the one Primitive a MeshBuilder
 * refers to, so several solids can share a material. Each shape notes the current index and vertex
 * counts, sends its vertices through Add, which normalizes normals and works out skin weights,
 * then joins them into triangles. Check finally measures the volume of just the new triangles and
 * aborts the program if they face inwards. Shapes with an axis are laid out along +Y and turned
 * into place with FromUp.
 */
#include "tools/genmodels/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace genmodels {
namespace {

// Smooth step from 0 to 1 with flat ends. `from` may exceed `to`, since both differences then
// change sign: from 1 to 0, t = 0.25 gives x = 0.75 and a result of about 0.84. Equal ends would
// divide by zero.
float Ramp(float t, float from, float to) {
  float x = (t - from) / (to - from);
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}
}  // namespace

// Adds the signed volumes of the tetrahedra between the origin and each triangle. For a closed
// mesh the parts outside the solid cancel, so its position doesn't matter. `firstIndex` must be
// the start of a triangle; an empty range gives 0.
float SignedVolume(const Primitive& p, size_t firstIndex) {
  double v = 0;
  for (size_t i = firstIndex; i + 2 < p.indices.size(); i += 3) {
    const Vec3& a = p.vertices[p.indices[i]].position;
    const Vec3& b = p.vertices[p.indices[i + 1]].position;
    const Vec3& c = p.vertices[p.indices[i + 2]].position;
    v += static_cast<double>(glm::dot(a, glm::cross(b, c)));
  }
  return static_cast<float>(v / 6.0);
}

void MeshBuilder::Check(size_t firstIndex, const char* what) {
  // Zero fails as well, so a solid with no thickness or no triangles also ends the program.
  if (SignedVolume(p_, firstIndex) <= 0) {
    std::fprintf(stderr, "genmodels: %s in '%s' is inside out\n", what, p_.material.c_str());
    std::abort();
  }
}

// `dir` may have any length except zero, which can't be normalized. For (0, 0, 1) the cosine is 0
// and the axis is +X, so the result is a quarter turn about X that takes +Y to +Z.
Quat FromUp(Vec3 dir) {
  const Vec3 d = glm::normalize(dir);
  const Vec3 up(0, 1, 0);
  const float c = glm::dot(up, d);
  // Near either pole the cross product shrinks towards zero and gives no usable axis. Directions
  // within about 0.8 degrees of +Y count as +Y; the opposite case takes a half turn about X, one
  // of many equally good axes.
  if (c > 0.9999f) return Quat(1, 0, 0, 0);
  if (c < -0.9999f) return glm::angleAxis(kPi, Vec3(1, 0, 0));
  return glm::normalize(glm::angleAxis(std::acos(c), glm::normalize(glm::cross(up, d))));
}

std::uint32_t MeshBuilder::Add(Vec3 position, Vec3 normal, Vec2 uv, const Skin& skin) {
  Vertex v;
  v.position = position;
  v.normal = glm::normalize(normal);
  v.uv = uv;
  // Joints are stored in 8 bits, so their numbers must stay below 256. Unless the blend below
  // applies, the default weights leave the vertex wholly on `a`.
  v.joints[0] = static_cast<std::uint8_t>(skin.a);
  if (skin.b >= 0) {
    const Vec3 axis = skin.p1 - skin.p0;
    // Projects the vertex onto the axis; dividing by the squared length makes t 0 at p0 and 1 at
    // p1. With the default Skin range and maxB, a vertex halfway along gets a ramp of 0.5 and
    // weights of 0.75 and 0.25. The floor avoids division by zero when p0 equals p1.
    const float t = glm::dot(position - skin.p0, axis) / std::max(glm::dot(axis, axis), 1e-8f);
    const float wb = skin.maxB * Ramp(t, skin.from, skin.to);
    if (wb > 0.001f) {
      v.joints[1] = static_cast<std::uint8_t>(skin.b);
      v.weights[0] = 1 - wb;
      v.weights[1] = wb;
    }
  }
  p_.vertices.push_back(v);
  return static_cast<std::uint32_t>(p_.vertices.size() - 1);
}

// a-b-c-d counter-clockwise seen from outside.
void MeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  p_.indices.insert(p_.indices.end(), {a, b, c, a, c, d});
}

// A latitude and longitude grid: 12 segments and 8 rings give 13 * 9 = 117 vertices. The last
// column repeats the first position so that u can reach 1 at the seam. All radii must be non-zero,
// because the normal divides by them.
void MeshBuilder::Ellipsoid(Vec3 centre, Vec3 radii, Quat rotation, const Skin& skin, int segments, int rings) {
  const size_t firstIndex = p_.indices.size();
  const std::uint32_t base = static_cast<std::uint32_t>(p_.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    const float lat = kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the top
    for (int s = 0; s <= segments; ++s) {
      const float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 unit(std::sin(lat) * std::sin(lon), std::cos(lat), std::sin(lat) * std::cos(lon));
      const Vec3 local = unit * radii;
      const Vec3 normal = unit / radii;  // gradient of the implicit surface
      Add(centre + rotation * local, rotation * normal,
          Vec2(static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)), skin);
    }
  }
  const std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // `i + row` is the vertex one ring lower and `i + 1` the next one around, so the quad runs
      // down, across and up, counter-clockwise from outside.
      const std::uint32_t i = base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      Quad(i, i + row, i + row + 1, i + 1);
    }
  Check(firstIndex, "ellipsoid");
}

// Describes the outline as rings in a frame with `a` at the origin and `b` up the +Y axis, then
// sweeps it around. The two points must differ, or FromUp has no direction.
void MeshBuilder::Capsule(Vec3 a, Vec3 b, float ra, float rb, const Skin& skin, int segments, int rings) {
  const size_t firstIndex = p_.indices.size();
  const Quat q = FromUp(b - a);
  const float len = glm::length(b - a);
  // Rings from the top cap (at b) down to the bottom cap (at a); each ring: height, radius, normal slope.
  struct Ring {
    float y, r, ny, nr;
  };
  std::vector<Ring> profile;
  for (int i = 0; i <= rings; ++i) {
    const float ang = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);  // 0 at the pole
    profile.push_back({len + rb * std::cos(ang), rb * std::sin(ang), std::cos(ang), std::sin(ang)});
  }
  // The top cap ends at radius rb and this one starts at radius ra, so the strip joining those two
  // rings forms the side without extra code.
  for (int i = 0; i <= rings; ++i) {
    const float ang = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({-ra * std::sin(ang), ra * std::cos(ang), -std::sin(ang), std::cos(ang)});
  }
  const std::uint32_t base = static_cast<std::uint32_t>(p_.vertices.size());
  const float total = len + ra + rb;
  for (size_t r = 0; r < profile.size(); ++r) {
    const Ring& ring = profile[r];
    for (int s = 0; s <= segments; ++s) {
      const float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 dir(std::sin(lon), 0, std::cos(lon));
      const Vec3 local = dir * ring.r + Vec3(0, ring.y, 0);
      const Vec3 normal = dir * ring.nr + Vec3(0, ring.ny, 0);
      // v follows the height, 0 at the top pole and 1 at the bottom. With len 1, ra 0.2 and rb
      // 0.1, the ring at y = 0 gets 1.1 / 1.3, about 0.85.
      Add(a + q * local, q * normal, Vec2(static_cast<float>(s) / static_cast<float>(segments), (len + rb - ring.y) / total), skin);
    }
  }
  const std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
  for (size_t r = 0; r + 1 < profile.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t i = base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      Quad(i, i + row, i + row + 1, i + 1);
    }
  Check(firstIndex, "capsule");
}

void MeshBuilder::Cylinder(Vec3 a, Vec3 b, float ra, float rb, const Skin& skin, int segments) {
  const size_t firstIndex = p_.indices.size();
  const Quat q = FromUp(b - a);
  const float len = glm::length(b - a);
  // Tilts the side normals towards the narrower end: ra 0.2, rb 0.1 and length 1 give 0.1 up for
  // each 1 outwards.
  const float slope = (ra - rb) / std::max(len, 1e-6f);
  const std::uint32_t base = static_cast<std::uint32_t>(p_.vertices.size());
  for (int ringIndex = 0; ringIndex < 2; ++ringIndex) {  // side: top ring, then bottom ring
    const float y = ringIndex == 0 ? len : 0;
    const float r = ringIndex == 0 ? rb : ra;
    for (int s = 0; s <= segments; ++s) {
      const float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 dir(std::sin(lon), 0, std::cos(lon));
      Add(a + q * (dir * r + Vec3(0, y, 0)), q * (dir + Vec3(0, slope, 0)),
          Vec2(static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(ringIndex)), skin);
    }
  }
  const std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
  for (int s = 0; s < segments; ++s) {
    const std::uint32_t i = base + static_cast<std::uint32_t>(s);
    Quad(i, i + row, i + row + 1, i + 1);
  }
  // The caps get their own rim vertices instead of reusing the side's, so each keeps a flat normal
  // and the edge stays sharp.
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap == 0 ? len : 0;
    const float r = cap == 0 ? rb : ra;
    const Vec3 n = q * Vec3(0, cap == 0 ? 1.0f : -1.0f, 0);
    // A cone's tip has no area to close.
    if (r <= 0) continue;
    const std::uint32_t centre = Add(a + q * Vec3(0, y, 0), n, Vec2(0.5f, 0.5f), skin);
    const std::uint32_t first = static_cast<std::uint32_t>(p_.vertices.size());
    for (int s = 0; s <= segments; ++s) {
      const float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 dir(std::sin(lon), 0, std::cos(lon));
      Add(a + q * (dir * r + Vec3(0, y, 0)), n, Vec2(0.5f + 0.5f * dir.x, 0.5f + 0.5f * dir.z), skin);
    }
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t i = first + static_cast<std::uint32_t>(s);
      // The rim runs counter-clockwise seen from above, so the bottom cap swaps two corners to
      // face down.
      if (cap == 0)
        p_.indices.insert(p_.indices.end(), {centre, i, i + 1});
      else
        p_.indices.insert(p_.indices.end(), {centre, i + 1, i});
    }
  }
  Check(firstIndex, "cylinder");
}

void MeshBuilder::Box(Vec3 centre, Vec3 half, Quat rotation, const Skin& skin) {
  const size_t firstIndex = p_.indices.size();
  // Each face: normal, and two in-plane axes u, v with cross(u, v) = normal.
  const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                            {{0, 1, 0}, {0, 0, -1}, {-1, 0, 0}}, {{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
                            {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
  for (const auto& f : faces) {
    const Vec3 n = f[0], u = f[1], v = f[2];
    std::uint32_t idx[4];
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int c = 0; c < 4; ++c) {
      // The sum has 1 or -1 in each component, so multiplying by `half` lands on a corner. Each
      // face adds its own four vertices, 24 in all, to keep the normals flat.
      const Vec3 local = (n + u * corners[c][0] + v * corners[c][1]) * half;
      idx[c] = Add(centre + rotation * local, rotation * n, Vec2(0.5f + 0.5f * corners[c][0], 0.5f + 0.5f * corners[c][1]), skin);
    }
    Quad(idx[0], idx[1], idx[2], idx[3]);
  }
  Check(firstIndex, "box");
}

// Only the direction of `axis` matters. `radius` reaches the middle of the tube, so the outer edge
// lies at radius + tube.
void MeshBuilder::Torus(Vec3 centre, Vec3 axis, float radius, float tube, const Skin& skin, int segments, int sides) {
  const size_t firstIndex = p_.indices.size();
  const Quat q = FromUp(axis);
  const std::uint32_t base = static_cast<std::uint32_t>(p_.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const Vec3 dir(std::sin(a), 0, std::cos(a));
    for (int k = 0; k <= sides; ++k) {
      const float b = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
      const Vec3 n = dir * std::cos(b) + Vec3(0, std::sin(b), 0);
      Add(centre + q * (dir * radius + n * tube), q * n,
          Vec2(static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(k) / static_cast<float>(sides)), skin);
    }
  }
  const std::uint32_t row = static_cast<std::uint32_t>(sides + 1);
  for (int s = 0; s < segments; ++s)
    for (int k = 0; k < sides; ++k) {
      // Here a row is one cross-section of the tube, so `i + row` steps around the ring and `i +
      // 1` around the tube.
      const std::uint32_t i = base + static_cast<std::uint32_t>(s) * row + static_cast<std::uint32_t>(k);
      Quad(i, i + row, i + row + 1, i + 1);
    }
  Check(firstIndex, "torus");
}

}  // namespace genmodels

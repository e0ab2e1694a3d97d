/*
 * Builds the vertex and index data of simple shapes. Round ones are written as a profile, by hand
 * or by Hemisphere, which Lathe sweeps round the Y axis into rings and joins with triangles. Flat
 * ones add their corners and quads directly. Every Make function calls OrientTriangles last, once
 * all its triangles are in.
 */
#include <cmath>
#include <numbers>

#include "engine/core/mesh_build.h"
#include "engine/render/mesh.h"

namespace dw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Surface of revolution around +Y: profile points (radius, y, normal in the radius-y plane),
// listed top to bottom.
struct ProfilePoint {
  float radius;
  float y;
  Vec2 normal;  // (outward, up)
  float v;
};

// Appends after the vertices already in `d`, so one mesh can take several calls. Each ring holds
// segments + 1 vertices: the first and last share a place but have u 0 and 1, so a texture closes
// at the seam. `segments` must be at least 1, as it divides.
void Lathe(MeshData& d, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = static_cast<std::uint32_t>(d.positions.size());
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float a = u * 2 * kPi;
      const Vec3 dir{std::sin(a), 0, std::cos(a)};
      AddVertex(d, dir * p.radius + Vec3(0, p.y, 0), glm::normalize(dir * p.normal.x + Vec3(0, p.normal.y, 0)), {u, p.v});
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
    // A ring of radius 0 is a single point, so a strip touching it gets one triangle per segment,
    // and a strip between two such rings has no area.
    if (profile[r].radius == 0 && profile[r + 1].radius == 0) continue;
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      const std::uint32_t i0 = base + r * row + s, i1 = i0 + 1, i2 = i0 + row, i3 = i2 + 1;
      if (profile[r].radius == 0) d.indices.insert(d.indices.end(), {i0, i2, i3});
      else if (profile[r + 1].radius == 0) d.indices.insert(d.indices.end(), {i0, i2, i1});
      else AddQuad(d, i0, i2, i3, i1);
    }
  }
}

// Hemisphere rings from the pole (top = true: +Y pole) to the equator, centred at `cy`.
void Hemisphere(std::vector<ProfilePoint>& out, float radius, float cy, int rings, bool top, float v0, float v1) {
  for (int i = 0; i <= rings; ++i) {
    // The lower half counts down, so its points run from equator to pole and the list stays top to
    // bottom. At the pole t is exactly 0, which gives the radius 0 that Lathe tests for.
    const float t = static_cast<float>(top ? i : rings - i) / static_cast<float>(rings);
    const float a = t * kPi / 2;  // 0 at the pole
    const float sy = top ? std::cos(a) : -std::cos(a);
    const float r = std::sin(a);
    const float v = top ? v0 + (v1 - v0) * t : v0 + (v1 - v0) * (1 - t);
    out.push_back({r * radius, cy + sy * radius, {r, sy}, v});
  }
}

}  // namespace

MeshData MakeCubeData() {
  MeshData d;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // Two axes spanning the face, chosen so that uv (0,0) is the face's top-left seen from outside.
    const Vec3 up = std::abs(n.y) > 0.5f ? Vec3(0, 0, n.y > 0 ? 1 : -1) : Vec3(0, 1, 0);
    // For n = (0, 0, -1), up is +Y and right comes out as +X.
    const Vec3 right = glm::cross(up, -n);  // left-handed: right = up x forward, forward = -n
    // Faces share no vertices, 24 in all, since each corner needs a normal and uv per face.
    const auto base = static_cast<std::uint32_t>(d.positions.size());
    const Vec3 c = n * 0.5f;
    AddVertex(d, c - right * 0.5f + up * 0.5f, n, {0, 0});
    AddVertex(d, c + right * 0.5f + up * 0.5f, n, {1, 0});
    AddVertex(d, c + right * 0.5f - up * 0.5f, n, {1, 1});
    AddVertex(d, c - right * 0.5f - up * 0.5f, n, {0, 1});
    AddQuad(d, base, base + 1, base + 2, base + 3);
  }
  OrientTriangles(d);
  return d;
}

MeshData MakeSphereData(int segments, int rings) {
  MeshData d;
  std::vector<ProfilePoint> profile;
  Hemisphere(profile, 0.5f, 0, rings / 2, true, 0, 0.5f);
  // Both halves contain the equator, so one copy goes: 16 rings give 9 + 9 - 1 = 17 points.
  profile.pop_back();
  Hemisphere(profile, 0.5f, 0, rings / 2, false, 0.5f, 1);
  Lathe(d, profile, segments);
  OrientTriangles(d);
  return d;
}

MeshData MakeCapsuleData(int segments, int rings) {
  MeshData d;
  std::vector<ProfilePoint> profile;
  // Here `rings` counts per half. Both equators stay, at y 0.5 and -0.5, and the strip Lathe puts
  // between them is the straight side.
  Hemisphere(profile, 0.5f, 0.5f, rings, true, 0, 0.25f);
  Hemisphere(profile, 0.5f, -0.5f, rings, false, 0.75f, 1);
  Lathe(d, profile, segments);
  OrientTriangles(d);
  return d;
}

MeshData MakeCylinderData(int segments) {
  MeshData d;
  // Side, then the two caps with their own flat normals.
  Lathe(d, {{0.5f, 1, {1, 0}, 0}, {0.5f, -1, {1, 0}, 1}}, segments);
  Lathe(d, {{0, 1, {0, 1}, 0}, {0.5f, 1, {0, 1}, 1}}, segments);
  Lathe(d, {{0.5f, -1, {0, -1}, 0}, {0, -1, {0, -1}, 1}}, segments);
  OrientTriangles(d);
  return d;
}

MeshData MakePlaneData(int cells) {
  MeshData d;
  cells = std::max(cells, 1);
  const auto row = static_cast<std::uint32_t>(cells + 1);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(cells), v = static_cast<float>(z) / static_cast<float>(cells);
      // With 2 cells, x runs over -5, 0, 5 while z runs over 5, 0, -5, so v grows towards -Z.
      AddVertex(d, {(u - 0.5f) * 10, 0, (0.5f - v) * 10}, {0, 1, 0}, {u, v});
    }
  for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z)
    for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
      const std::uint32_t i = z * row + x;
      AddQuad(d, i, i + 1, i + row + 1, i + row);
    }
  OrientTriangles(d);
  return d;
}

MeshData MakeQuadData() {
  MeshData d;
  const Vec3 n{0, 0, -1};
  AddVertex(d, {-0.5f, 0.5f, 0}, n, {0, 0});
  AddVertex(d, {0.5f, 0.5f, 0}, n, {1, 0});
  AddVertex(d, {0.5f, -0.5f, 0}, n, {1, 1});
  AddVertex(d, {-0.5f, -0.5f, 0}, n, {0, 1});
  AddQuad(d, 0, 1, 2, 3);
  OrientTriangles(d);
  return d;
}

}  // namespace dw

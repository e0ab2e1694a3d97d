#pragma once
// Triangle-soup levels built in code for the navigation tests and benchmarks.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace navtest {

using dw::Vec3;

struct Soup {
  std::vector<Vec3> v;
  std::vector<int> i;

  // Solid box, all six faces.
  void Box(Vec3 lo, Vec3 hi) {
    const int b = static_cast<int>(v.size());
    for (int k = 0; k < 8; ++k) v.push_back({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
    static const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& f : faces) Quad(b + f[0], b + f[1], b + f[2], b + f[3]);
  }
  // Flat-or-sloped surface through four corners.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const int s = static_cast<int>(v.size());
    v.insert(v.end(), {a, b, c, d});
    Quad(s, s + 1, s + 2, s + 3);
  }
  void Quad(int a, int b, int c, int d) { i.insert(i.end(), {a, b, c, a, c, d}); }
  // Floor slab whose top is at `y`.
  void Floor(float x0, float z0, float x1, float z1, float y = 0) { Box({x0, y - 0.2f, z0}, {x1, y, z1}); }
  // Wall along z at x (0.2 m thick, 3 m high) from z0 to z1.
  void WallZ(float x, float z0, float z1, float y = 0) { Box({x - 0.1f, y, z0}, {x + 0.1f, y + 3, z1}); }
  void WallX(float z, float x0, float x1, float y = 0) { Box({x0, y, z - 0.1f}, {x1, y + 3, z + 0.1f}); }
};

// Two 10 m rooms side by side (x 0..20, z 0..10), split at x = 10 by a wall with doors
// (z ranges given). Agents cross from x < 10 to x > 10 only through a door.
inline Soup DoorLevel(const std::vector<std::pair<float, float>>& doors) {
  Soup s;
  s.Floor(0, 0, 20, 10);
  float z = 0;
  for (auto [a, b] : doors) {
    if (a > z) s.WallZ(10, z, a);
    z = b;
  }
  if (z < 10) s.WallZ(10, z, 10);
  return s;
}

// Ground floor and a first floor (top at y = 3) over x 0..20, z 0..10, joined by a ramp or by
// 0.2 m steps that climb along +x in the strip z 0..2; the first floor has a hole over them.
inline Soup TwoFloorLevel(bool steps) {
  Soup s;
  s.Floor(0, 0, 20, 10, 0);
  const float top = 3.0f, x0 = 4.0f, x1 = steps ? 10.0f : 12.0f;
  s.Floor(0, 2.2f, 20, 10, top);
  s.Floor(0, 0, x0, 2.2f, top);
  s.Floor(x1, 0, 20, 2.2f, top);
  if (steps) {
    const int n = 15;  // 15 x 0.2 m = 3 m
    const float run = (x1 - x0) / n;
    for (int k = 0; k < n; ++k)
      s.Box({x0 + static_cast<float>(k) * run, 0, 0}, {x0 + static_cast<float>(k + 1) * run, 0.2f * static_cast<float>(k + 1), 2});
  } else {
    s.Quad(Vec3(x0, 0, 0), Vec3(x0, 0, 2), Vec3(x1, top, 2), Vec3(x1, top, 0));
  }
  return s;
}

// One 20 x 10 m floor with a closed 4 x 3 m room (walls all round, no door) at x 14..18, z 6..9.
inline Soup ClosedRoomLevel() {
  Soup s;
  s.Floor(0, 0, 20, 10);
  s.WallX(6, 14, 18);
  s.WallX(9, 14, 18);
  s.WallZ(14, 6, 9);
  s.WallZ(18, 6, 9);
  return s;
}

// A hotel-sized block: `floors` storeys of 40 x 20 m, 3 m apart. Each has a corridor (z 8..12)
// between two rows of 5 m rooms with a 1.6 m door each. Stacked ramps in the corridor strip
// z 8..10, x 4..12, join the storeys; each storey above the ground has a hole over its ramp.
inline Soup HotelLevel(int floors) {
  Soup s;
  const float w = 40, d = 20, h = 3, r0 = 4, r1 = 12;
  for (int f = 0; f < floors; ++f) {
    const float y = static_cast<float>(f) * h;
    if (f == 0) {
      s.Floor(0, 0, w, d, y);
    } else {
      s.Floor(0, 0, w, 8, y);
      s.Floor(0, 10, w, d, y);
      s.Floor(0, 8, r0, 10, y);
      s.Floor(r1, 8, w, 10, y);
    }
    for (float wallZ : {8.0f, 12.0f}) {
      float x = 0;
      for (int room = 0; room < 8; ++room) {
        const float door = static_cast<float>(room) * 5 + 1.7f;
        s.WallX(wallZ, x, door, y);
        x = door + 1.6f;
      }
      s.WallX(wallZ, x, w, y);
    }
    for (float x = 5; x < w; x += 5) {
      s.WallZ(x, 0, 8, y);
      s.WallZ(x, 12, d, y);
    }
    if (f + 1 < floors) s.Quad(Vec3(r0, y, 8), Vec3(r0, y, 10), Vec3(r1, y + h, 10), Vec3(r1, y + h, 8));
  }
  return s;
}

}  // namespace navtest

namespace navtest {

// A 34 x 45 m floor. Walls along x every 3 m cut x 0..30 into fifteen lanes joined end to end
// (a serpentine: gaps at x 28..30 and x 0..2 in turn); a wall at x = 30 from z 3 to 42 keeps a
// straight corridor x 30..34 beside them, open to the first lane and the last: the short way from
// one to the other, and a 400 m detour when it is shut.
inline Soup SerpentineLevel() {
  Soup s;
  s.Floor(0, 0, 34, 45);
  for (int k = 1; k <= 14; ++k) {
    const float z = 3.0f * static_cast<float>(k);
    const bool gapRight = k % 2 == 1;
    s.WallX(z, gapRight ? 0.0f : 2.0f, gapRight ? 28.0f : 30.0f, 0);
  }
  s.WallZ(30, 3, 42);
  return s;
}

}  // namespace navtest

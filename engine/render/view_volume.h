#pragma once
// A convex volume of sight: the planes of a camera's frustum, narrowed by the edges of every
// doorway the view passes through. A sphere is kept while it is not wholly behind one plane.
#include <array>

#include "engine/core/math.h"

namespace dw {

struct ViewVolume {
  static constexpr int kMaxPlanes = 30;  // frustum + six doorways; past that the volume stays wider
  std::array<Vec4, kMaxPlanes> planes{};  // xyz unit normal pointing in, w offset
  int count = 0;

  ViewVolume() = default;
  // The six planes of a view-projection matrix.
  explicit ViewVolume(const Mat4& viewProj) {
    const auto row = [&](int r) { return Vec4(viewProj[0][r], viewProj[1][r], viewProj[2][r], viewProj[3][r]); };
    for (int i = 0; i < 3; ++i) {
      Add(row(3) + row(i));
      Add(row(3) - row(i));
    }
  }
  // A plane through `point` with `normal` towards the inside (need not be unit length).
  void Add(const Vec3& normal, const Vec3& point) { Add(Vec4(normal, -glm::dot(normal, point))); }
  void Add(Vec4 plane) {
    const float length = glm::length(Vec3(plane));
    if (count == kMaxPlanes || !(length > 1e-12f)) return;  // dropping a plane only widens the view
    planes[static_cast<size_t>(count++)] = plane / length;
  }
  [[nodiscard]] bool Touches(const Vec4& sphere) const {
    for (int i = 0; i < count; ++i) {
      const Vec4& p = planes[static_cast<size_t>(i)];
      if (glm::dot(Vec3(p), Vec3(sphere)) + p.w < -sphere.w) return false;
    }
    return true;
  }
};

}  // namespace dw

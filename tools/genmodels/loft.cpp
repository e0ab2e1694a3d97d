// Lofted tubes with averaged normals, and skinning by distance to bones.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/genmodels/mesh_builder.h"

namespace genmodels {
namespace {

// std::pow of a negative base with a fractional exponent is NaN, so the power is taken of the
// absolute value and the sign put back.
float SignedPow(float v, float e) { return std::copysign(std::pow(std::abs(v), e), v); }

float SegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  // The clamp keeps the nearest point on the segment; the 1e-8 floor makes a zero-length bone act
  // as the point a.
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-8f), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}
}  // namespace

std::vector<Ring> RingsAlong(const std::vector<Vec3>& points, const std::vector<Vec3>& radii, Vec3 front) {
  std::vector<Ring> rings;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    // The direction runs from the previous point to the next, one-sided at the ends, so a ring at
    // a bend sits between both directions. These two points must differ, or there is no direction
    // to normalize.
    const Vec3 prev = points[i == 0 ? 0 : i - 1], next = points[i + 1 < n ? i + 1 : n - 1];
    const Vec3 t = glm::normalize(next - prev);
    Vec3 ref = front;
    // Within about 11 degrees of the path the front vector would give a near-zero cross product,
    // hence the switch to Y.
    if (std::abs(glm::dot(glm::normalize(ref), t)) > 0.98f) ref = Vec3(0, 1, 0);
    const Vec3 x = glm::normalize(glm::cross(t, ref));
    const Vec3 z = glm::cross(x, t);
    Ring r;
    r.centre = points[i];
    r.frame = glm::quat_cast(glm::mat3(x, t, z));
    r.rx = radii[i].x;
    r.front = radii[i].y;
    r.back = radii[i].z;
    rings.push_back(r);
  }
  return rings;
}

void MeshBuilder::Loft(const std::vector<Ring>& rings, const Skin& skin, int segments, const Shaper& shape, bool loop) {
  const size_t firstIndex = p_.indices.size();
  const std::uint32_t base = static_cast<std::uint32_t>(p_.vertices.size());
  const std::uint32_t seg = static_cast<std::uint32_t>(segments);
  const int count = static_cast<int>(rings.size());
  for (int r = 0; r < count; ++r) {
    const Ring& ring = rings[static_cast<size_t>(r)];
    // The exponent is 1 for a plain ellipse and 0.4 at full squareness; at 45 degrees that lifts
    // sine and cosine from 0.71 to 0.87 and pushes the corners out.
    const float e = 1 - 0.6f * std::clamp(ring.squareness, 0.0f, 1.0f);
    for (int s = 0; s < segments; ++s) {
      const float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float sx = SignedPow(std::sin(lon), e), cz = SignedPow(std::cos(lon), e);
      const Vec3 local(sx * ring.rx, 0, cz * (cz > 0 ? ring.front : ring.back));
      Vec3 p = ring.centre + ring.frame * local;
      if (shape) p = shape(r, s, p);
      // The normal is a placeholder until the end of the method. The v coordinate divides by count
      // - 1, so a loft needs at least two rings.
      Add(p, Vec3(0, 1, 0), Vec2(static_cast<float>(s) / static_cast<float>(segments),
                                 static_cast<float>(r) / static_cast<float>(count - 1)), skin);
    }
  }
  const int strips = loop ? count : count - 1;
  for (int r = 0; r < strips; ++r)
    for (std::uint32_t s = 0; s < seg; ++s) {
      const std::uint32_t i = base + static_cast<std::uint32_t>(r) * seg;
      const std::uint32_t j = base + static_cast<std::uint32_t>((r + 1) % count) * seg;
      // The last segment wraps to vertex 0 of its ring, so no seam splits the normals.
      Quad(i + s, i + (s + 1) % seg, j + (s + 1) % seg, j + s);
    }
  if (!loop) {
    const std::uint32_t first = base, last = base + static_cast<std::uint32_t>(count - 1) * seg;
    const std::uint32_t bottom = Add(rings.front().centre, Vec3(0, -1, 0), Vec2(0.5f, 0), skin);
    const std::uint32_t top = Add(rings.back().centre, Vec3(0, 1, 0), Vec2(0.5f, 1), skin);
    for (std::uint32_t s = 0; s < seg; ++s) {
      p_.indices.insert(p_.indices.end(), {bottom, first + (s + 1) % seg, first + s});
      p_.indices.insert(p_.indices.end(), {top, last + s, last + (s + 1) % seg});
    }
  }
  // Normals: face normals summed by area over every triangle a vertex is in.
  std::vector<Vec3> sum(p_.vertices.size() - base, Vec3(0));
  for (size_t i = firstIndex; i + 2 < p_.indices.size(); i += 3) {
    const std::uint32_t ia = p_.indices[i], ib = p_.indices[i + 1], ic = p_.indices[i + 2];
    const Vec3 n = glm::cross(p_.vertices[ib].position - p_.vertices[ia].position,
                              p_.vertices[ic].position - p_.vertices[ia].position);
    for (std::uint32_t v : {ia, ib, ic}) sum[v - base] += n;
  }
  for (size_t v = 0; v < sum.size(); ++v) {
    const float len = glm::length(sum[v]);
    // Vertices whose triangles have no area keep the normal they were added with.
    if (len > 1e-12f) p_.vertices[base + v].normal = sum[v] / len;
  }
  Check(firstIndex, "loft");
}

// Replaces the weights of each vertex from firstVertex to the end of the primitive with shares of
// up to three bones, those with the most pull.
void SkinToBones(Primitive& p, size_t firstVertex, const std::vector<Bone>& bones, float softness) {
  for (size_t v = firstVertex; v < p.vertices.size(); ++v) {
    Vertex& vert = p.vertices[v];
    std::array<std::pair<float, int>, 3> best{};  // weight, bone index
    for (size_t b = 0; b < bones.size(); ++b) {
      // Softness keeps d above zero and sets how wide the blend is. With 0.05 and reach 1, a
      // vertex 0.05 from one bone and 0.10 from another gets 1 / 0.1^4 = 10000 against 1975, or 84
      // to 16 percent.
      const float d = SegmentDistance(vert.position, bones[b].a, bones[b].b) / bones[b].reach + softness;
      const float w = 1 / (d * d * d * d);
      for (size_t k = 0; k < best.size(); ++k)
        if (w > best[k].first) {
          for (size_t m = best.size() - 1; m > k; --m) best[m] = best[m - 1];
          best[k] = {w, static_cast<int>(b)};
          break;
        }
    }
    float total = 0;
    for (auto& [w, b] : best) total += w;
    float kept = 0;
    for (auto& [w, b] : best) {
      w /= total;
      // Shares under 3 percent are dropped and the rest rescaled by kept, so weights still sum to
      // 1: 0.80, 0.18 and 0.02 become 0.816, 0.184 and 0.
      if (w < 0.03f) w = 0;
      kept += w;
    }
    for (int k = 0; k < 4; ++k) {
      vert.joints[k] = 0;
      vert.weights[k] = 0;
    }
    for (size_t k = 0; k < best.size(); ++k) {
      if (best[k].first <= 0) continue;
      vert.joints[k] = static_cast<std::uint8_t>(bones[static_cast<size_t>(best[k].second)].joint);
      vert.weights[k] = best[k].first / kept;
    }
  }
}

}  // namespace genmodels

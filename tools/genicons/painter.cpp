/*
 * Turns distance functions into antialiased pixels. The shape builders return closures that hold
 * their parameters by value and give a signed distance for a point, and the combining ones merge
 * two such results with min or max. Outlined and Fill both end in Gradient, which samples the
 * shape at every pixel centre, turns the distance into coverage and passes it to Blend, the one
 * place that changes the image after construction.
 */
#include "tools/genicons/painter.h"

#include <algorithm>
#include <cmath>

namespace icons {

Shape Circle(Vec2 c, float r) {
  return [=](Vec2 p) { return glm::length(p - c) - r; };
}

Shape Ellipse(Vec2 c, Vec2 radii) {
  // Scaled-circle estimate; exact enough for soft edges at icon sizes.
  return [=](Vec2 p) {
    const Vec2 q = (p - c) / radii;
    const float k = glm::length(q);
    // Multiplying by the smaller radius understates distances along the longer axis: for radii 14
    // and 7, a point 21 to the side gives 3.5, not 7. Outlines therefore come out wider at the
    // long ends. Both radii must be non-zero.
    return (k - 1) * std::min(radii.x, radii.y);
  };
}

Shape Box(Vec2 c, Vec2 h, float r, float degrees) {
  const float a = glm::radians(degrees);
  const float cs = std::cos(a), sn = std::sin(a);
  return [=](Vec2 p) {
    Vec2 d = p - c;
    // Turns the point back into the box's own axes instead of turning the box.
    d = {cs * d.x + sn * d.y, -sn * d.x + cs * d.y};
    // Measures from a core shrunk by r, and r is taken off again at the end, so rounding leaves
    // the outer size at h.
    const Vec2 q = glm::abs(d) - h + Vec2(r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  };
}

Shape Segment(Vec2 a, Vec2 b, float halfWidth) {
  return [=](Vec2 p) {
    const Vec2 pa = p - a, ba = b - a;
    // The floor keeps the division defined when a equals b, and the shape is then a round dot.
    const float t = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * t) - halfWidth;
  };
}

Shape Polygon(std::vector<Vec2> v) {
  return [v](Vec2 p) {
    // Needs distinct neighbouring points: v[0] is read unchecked and each edge's squared length is
    // a divisor below.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const Vec2 e = v[j] - v[i], w = p - v[i];
      const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      d = std::min(d, glm::dot(b, b));
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      // The sign flips for each edge crossed by a horizontal ray from the point, so an odd count
      // means inside. Either winding order works.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

Shape Ring(Vec2 c, float r, float halfWidth) {
  return [=](Vec2 p) { return std::abs(glm::length(p - c) - r) - halfWidth; };
}

Shape Union(Shape a, Shape b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Shape Intersect(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Painter::Painter(int size) {
  image_.width = image_.height = size;
  image_.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
}

void Painter::Blend(int x, int y, Color c, float coverage) {
  const float a = c.a * coverage;
  if (a <= 0) return;
  std::uint8_t* px = &image_.rgba[(static_cast<size_t>(y) * image_.width + x) * 4];
  const float da = px[3] / 255.0f;
  // Source-over with straight alpha, hence the division by oa: half-covered ink on an empty pixel
  // keeps the full ink colour at alpha 0.5.
  const float oa = a + da * (1 - a);
  const float src[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    const float d = px[i] / 255.0f;
    const float o = oa > 0 ? (src[i] * a + d * da * (1 - a)) / oa : 0;
    px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(o, 0.0f, 1.0f) * 255));
  }
  px[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
}

void Painter::Fill(const Shape& shape, Color color) { Gradient(shape, color, color, 0, 1); }

void Painter::Outlined(const Shape& shape, Color fill, float width) {
  // Subtracting width grows the shape outwards. The ink also lies under the whole fill, so a
  // translucent fill would be darkened by it.
  Fill([&](Vec2 p) { return shape(p) - width; }, kInk);
  Fill(shape, fill);
}

void Painter::Gradient(const Shape& shape, Color top, Color bottom, float y0, float y1) {
  for (int y = 0; y < image_.height; ++y) {
    const float t = std::clamp((y + 0.5f - y0) / std::max(y1 - y0, 1e-3f), 0.0f, 1.0f);
    const Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                  top.a + (bottom.a - top.a) * t};
    for (int x = 0; x < image_.width; ++x) {
      const float d = shape({x + 0.5f, y + 0.5f});
      // Coverage is full from half a pixel inside, one half on the edge and zero from half a pixel
      // outside.
      Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  }
}

}  // namespace icons

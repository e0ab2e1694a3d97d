#pragma once
// A small vector painter for icons: shapes as signed distance functions, filled with a
// one-pixel soft edge and blended over an RGBA image. Coordinates in pixels, y down.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list_2d.h"

namespace icons {

using dw::Color;
using dw::Vec2;

// Distance from a point to the shape's edge: negative inside.
using Shape = std::function<float(Vec2)>;

Shape Circle(Vec2 c, float r);
Shape Ellipse(Vec2 c, Vec2 radii);
// Box centred at c with half size h, corner radius r, turned by `degrees`.
Shape Box(Vec2 c, Vec2 h, float r = 0, float degrees = 0);
// A thick line with round ends.
Shape Segment(Vec2 a, Vec2 b, float halfWidth);
Shape Polygon(std::vector<Vec2> points);
// A ring: the band of `halfWidth` around a circle of radius r.
Shape Ring(Vec2 c, float r, float halfWidth);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);

class Painter {
 public:
  explicit Painter(int size);
  void Fill(const Shape& shape, Color color);
  // Dark outline of `width` pixels, then the fill.
  void Outlined(const Shape& shape, Color fill, float width = 3);
  // Fill whose colour runs from `top` to `bottom` over the rows y0..y1.
  void Gradient(const Shape& shape, Color top, Color bottom, float y0, float y1);
  [[nodiscard]] const dw::Image2D& Image() const { return image_; }

 private:
  void Blend(int x, int y, Color c, float coverage);
  dw::Image2D image_;
};

inline Color Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
inline const Color kInk = Rgb(28, 24, 30);

}  // namespace icons

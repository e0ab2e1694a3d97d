#pragma once
// A small float RGBA canvas for the procedural textures, with the noise they are built from.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace genhotel {

struct Rgb {
  float r = 0, g = 0, b = 0;
};
Rgb Mix(const Rgb& a, const Rgb& b, float t);
Rgb Scale(const Rgb& c, float k);
Rgb Hex(std::uint32_t rgb);

class Image {
 public:
  Image(int width, int height, Rgb fill = {});
  [[nodiscard]] int Width() const { return w_; }
  [[nodiscard]] int Height() const { return h_; }
  [[nodiscard]] Rgb At(int x, int y) const;  // wraps around: textures tile
  void Set(int x, int y, const Rgb& c);
  // Blends `c` over the pixel with coverage `a` (0..1).
  void Blend(int x, int y, const Rgb& c, float a);
  void FillRect(int x0, int y0, int x1, int y1, const Rgb& c, float a = 1);
  // 8-bit sRGB-ish PNG (values are clamped to 0..1); false with a message on failure.
  bool WritePng(const std::string& path) const;

 private:
  int w_, h_;
  std::vector<Rgb> px_;
};

// Deterministic noise. Period `period` cells across the texture keeps it seamless.
float Hash(int x, int y, int seed);
float ValueNoise(float x, float y, int period, int seed);          // 0..1
float Fbm(float x, float y, int period, int seed, int octaves);    // 0..1
float Smooth(float e0, float e1, float x);

}  // namespace genhotel

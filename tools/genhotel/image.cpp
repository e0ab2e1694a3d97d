/*
 * Holds a float RGB canvas for tiling textures and the seeded noise to paint them with. Pixel
 * reads and writes wrap at the edges and the noise repeats after its period, so results join
 * without a seam when tiled. Colours may leave 0..1 until WritePng clamps and rounds them to 8
 * bits.
 */
#include "tools/genhotel/image.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/png_file.h"

namespace genhotel {

Rgb Mix(const Rgb& a, const Rgb& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(const Rgb& c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb Hex(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
          static_cast<float>(rgb & 255) / 255.0f};
}

Image::Image(int width, int height, Rgb fill) : w_(width), h_(height), px_(static_cast<size_t>(width * height), fill) {}

Rgb Image::At(int x, int y) const {
  // The second modulo is for negatives: with w_ 8, x -1 gives -1, then 7.
  x = ((x % w_) + w_) % w_;
  y = ((y % h_) + h_) % h_;
  return px_[static_cast<size_t>(y * w_ + x)];
}

void Image::Set(int x, int y, const Rgb& c) {
  x = ((x % w_) + w_) % w_;
  y = ((y % h_) + h_) % h_;
  px_[static_cast<size_t>(y * w_ + x)] = c;
}

void Image::Blend(int x, int y, const Rgb& c, float a) { Set(x, y, Mix(At(x, y), c, std::clamp(a, 0.0f, 1.0f))); }

void Image::FillRect(int x0, int y0, int x1, int y1, const Rgb& c, float a) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) Blend(x, y, c, a);
}

bool Image::WritePng(const std::string& path) const {
  std::vector<std::uint8_t> bytes(static_cast<size_t>(w_ * h_ * 4));
  for (size_t i = 0; i < px_.size(); ++i) {
    const auto q = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    bytes[i * 4 + 0] = q(px_[i].r);
    bytes[i * 4 + 1] = q(px_[i].g);
    bytes[i * 4 + 2] = q(px_[i].b);
    bytes[i * 4 + 3] = 255;
  }
  // A folder that cannot be made is not reported here; the result comes from the PNG write.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return dw::WritePng(path, w_, h_, bytes);
}

// Unsigned arithmetic wraps without undefined behaviour. The low 24 bits fit a float exactly, so
// the result spans 0 to 1, both included.
float Hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// e0 and e1 must differ, or this divides by zero; e0 > e1 gives a falling ramp.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float ValueNoise(float x, float y, int period, int seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Cell corners wrap by period, so with period 4 corner 4 reuses corner 0. period must not be 0.
  const auto h = [&](int ix, int iy) { return Hash(((ix % period) + period) % period, ((iy % period) + period) % period, seed); };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * sx;
  const float b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

float Fbm(float x, float y, int period, int seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += ValueNoise(x, y, period, seed + o * 31) * amp;
    norm += amp;
    x *= 2;
    y *= 2;
    // Doubles along with x and y so that each octave still repeats over the same texture width.
    // octaves must be at least 1, or norm stays 0.
    period *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

}  // namespace genhotel

#pragma once
// Seedable uniform random numbers shared by the whole game (one stream, frame thread only).
#include <cstdint>
#include <random>

namespace dw {

class Random {
 public:
  static void Seed(std::uint64_t seed) { engine().seed(seed); }
  // Uniform float in [min, max].
  static float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(engine());
  }
  // Uniform int in [min, max) (max exclusive); min when the range is empty.
  static int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine());
  }
  static float Value() { return Range(0.0f, 1.0f); }

 private:
  static std::mt19937_64& engine() {
    static std::mt19937_64 e(0x5eed);
    return e;
  }
};

}  // namespace dw

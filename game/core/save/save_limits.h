#pragma once
// The ranges the game can use for each saved value. A save edited by hand (or written by a
// broken build) is brought into them when it is read, and running totals add with saturation,
// so no later step meets an overflow or a value the game has no state for.
#include <algorithm>
#include <cmath>
#include <limits>

namespace duskwell::save_limits {

inline constexpr int kMaxMoney = 999'999'999;
inline constexpr int kMaxLevel = 1'000'000;
inline constexpr int kMaxTaskId = 7;
inline constexpr int kMaxNeed = 100;  // food and water
inline constexpr int kMaxCount = 1'000'000;  // items held; pet statistics either way of 0
inline constexpr int kMaxStars = 3;
inline constexpr float kMinSensitivity = 0.1f;
inline constexpr float kMaxSensitivity = 10.0f;

// a + b, held at the int limits instead of overflowing.
[[nodiscard]] inline int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// Money earned: never past kMaxMoney, never below 0.
[[nodiscard]] inline int AddMoney(int money, int earned) {
  return std::clamp(SaturatingAdd(money, earned), 0, kMaxMoney);
}

[[nodiscard]] inline float ClampSensitivity(float value) {
  if (!std::isfinite(value)) return 1.0f;
  return std::clamp(value, kMinSensitivity, kMaxSensitivity);
}

}  // namespace duskwell::save_limits

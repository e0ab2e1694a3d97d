#pragma once
// Small shared helpers: play-time formatting and a random sign.
#include <string>

namespace duskwell {

struct FFunc {
  // "m:ss"-style: "01:15" for 75 s; "1:02:05" when hours are non-zero or forced.
  static std::string __TimeFormatter(float seconds, bool forceHHMMSS);
  // -1 or +1, never 0.
  static int __RandomPlusMinus();
};

}  // namespace duskwell

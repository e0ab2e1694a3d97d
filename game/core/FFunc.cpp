/*
 * Turns seconds into clock text by whole-number division, and a random draw into a sign.
 */
#include "game/core/FFunc.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/random.h"

namespace duskwell {

std::string FFunc::__TimeFormatter(float seconds, bool forceHHMMSS) {
  // Fractions are dropped and negatives become zero: 75.9 gives "01:15", or "0:01:15" when forced,
  // and -3 gives "00:00".
  const long long whole = static_cast<long long>(std::floor(std::max(0.0f, seconds)));
  const long long hours = whole / 3600;
  const long long minutes = (whole / 60) % 60;
  const long long secs = whole % 60;
  if (hours != 0 || forceHHMMSS) return fmt::format("{}:{:02}:{:02}", hours, minutes, secs);
  return fmt::format("{:02}:{:02}", minutes, secs);
}

int FFunc::__RandomPlusMinus() { return dw::Random::Range(0, 2) == 1 ? -1 : 1; }

}  // namespace duskwell

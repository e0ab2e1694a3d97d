/*
 * Keeps one generator behind all the helpers, so equal seeds and equal calls repeat the same
 * draws.
 */
#include "game/characters/GuestRandom.h"

namespace duskwell::GuestRandom {

std::mt19937& Engine() {
  static std::mt19937 engine(0x6e57);
  return engine;
}

void Seed(unsigned seed) { Engine().seed(seed); }

float Range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(Engine()); }

int Range(int min, int max) {
  // An empty range would give the distribution a top below its bottom, which it does not allow.
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

int PlusMinus() { return Range(0, 2) == 0 ? -1 : 1; }

}  // namespace duskwell::GuestRandom

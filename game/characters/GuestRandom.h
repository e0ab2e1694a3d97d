#pragma once
// Guests and staff draw from a stream of their own, so a lobby full of strollers does not
// change what the seeded rest of a run (the murderer, the loot) draws.
#include <random>

namespace duskwell::GuestRandom {

std::mt19937& Engine();
void Seed(unsigned seed);
// Uniform in [min, max].
float Range(float min, float max);
// Uniform whole number in [min, max) (min when empty).
int Range(int min, int max);
// +1 or -1 with equal chance.
int PlusMinus();

}  // namespace duskwell::GuestRandom

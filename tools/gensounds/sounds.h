#pragma once
// The game's placeholder sounds, one recipe each. Every recipe is deterministic in its seed.
#include <cstdint>
#include <string>
#include <vector>

#include "synth.h"

namespace gensounds {

struct SoundRecipe {
  std::string path;  // resource path under the sounds folder, without extension
  Buffer (*make)(uint64_t seed);
  uint64_t seed;
};

// Every sound the generator writes, in a fixed order.
[[nodiscard]] const std::vector<SoundRecipe>& AllSounds();
// Gunfire, impacts and ricochets (part of AllSounds).
[[nodiscard]] const std::vector<SoundRecipe>& WeaponSounds();
// The train mode's music and sounds (part of AllSounds).
[[nodiscard]] const std::vector<SoundRecipe>& TrainSounds();

Buffer Footstep(uint64_t seed);
Buffer Punch(uint64_t seed);
Buffer Click(uint64_t seed);
Buffer Coin(uint64_t seed);
Buffer ItemPop(uint64_t seed);
Buffer Door(uint64_t seed);
Buffer GunReload(uint64_t seed);
Buffer EnemyBreath(uint64_t seed);
Buffer EnemyStep(uint64_t seed);
Buffer NightAmbience(uint64_t seed);
Buffer Heartbeat(uint64_t seed);
Buffer Stinger(uint64_t seed);
Buffer PetCat(uint64_t seed);
Buffer PetDog(uint64_t seed);
Buffer PetFox(uint64_t seed);

}  // namespace gensounds

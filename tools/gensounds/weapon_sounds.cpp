// Gunfire and hits: one shot per weapon type, the impacts a round makes, a ricochet.
#include <cmath>

#include "sounds.h"

namespace gensounds {
namespace {

// The report of a shot: a sharp crack, a body thump and a tail of room noise. `body` sets the
// weight (lower is heavier), `tail` how long the room rings.
Buffer Report(Rng& rng, float seconds, float crackHz, float body, float tail, float gain) {
  Buffer out = Silence(seconds);
  MixInto(out, NoiseBurst(rng, 0.05f, Biquad::HighPass(crackHz), 0.0002f, 0.006f), 0, 1.2f * gain);
  MixInto(out, Thump(0.25f, body * 2.2f, body, 0.01f, 0.05f), 0, 1.0f * gain);
  MixInto(out, NoiseBurst(rng, seconds, Biquad::LowPass(body * 14), 0.001f, tail), 0.002f, 0.9f * gain);
  MixInto(out, NoiseBurst(rng, seconds, Biquad::BandPass(body * 5, 0.8f), 0.004f, tail * 1.6f), 0.01f, 0.35f * gain);
  return out;
}

Buffer Finish(Buffer out, float drive, float peak) {
  SoftClip(out, drive);
  FadeEdges(out, 0.0002f, 0.06f);
  Normalize(out, peak);
  return out;
}

}  // namespace

// Pistol: a short bright crack.
Buffer ShotPistol(uint64_t seed) {
  Rng rng(seed);
  return Finish(Report(rng, 0.45f, 2500, 110, 0.07f, 1.0f), 2.5f, 0.9f);
}

// Rifle: louder and longer, a deeper body and a long tail.
Buffer ShotAssault(uint64_t seed) {
  Rng rng(seed);
  return Finish(Report(rng, 0.7f, 1800, 80, 0.12f, 1.0f), 3.0f, 0.95f);
}

// Shotgun: a heavy boom, the crack buried in it.
Buffer ShotShotgun(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Report(rng, 0.9f, 1200, 55, 0.16f, 1.0f);
  MixInto(out, Thump(0.4f, 90, 40, 0.03f, 0.1f), 0, 1.2f);
  return Finish(out, 3.5f, 0.95f);
}

// Submachine gun: a light, quick snap; it is heard many times a second.
Buffer ShotSmg(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Report(rng, 0.3f, 3000, 130, 0.045f, 0.9f);
  MixInto(out, NoiseBurst(rng, 0.02f, Biquad::BandPass(4200, 3), 0.0002f, 0.003f), 0.03f, 0.2f);  // bolt
  return Finish(out, 2.2f, 0.85f);
}

// A round into wood: a dull knock and splintering crackle.
Buffer HitWood(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(0.3f);
  MixInto(out, Thump(0.2f, 260, 140, 0.01f, 0.03f), 0, 1.0f);
  MixInto(out, NoiseBurst(rng, 0.12f, Biquad::BandPass(1500, 2.5f), 0.0005f, 0.02f), 0, 0.8f);
  for (int i = 0; i < 4; ++i)
    MixInto(out, NoiseBurst(rng, 0.02f, Biquad::BandPass(rng.Range(2500, 4500), 6), 0.0002f, 0.004f),
            0.01f + 0.018f * static_cast<float>(i), 0.4f);
  return Finish(out, 1.5f, 0.8f);
}

// A round into a body: a wet low slap.
Buffer HitFlesh(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(0.25f);
  MixInto(out, Thump(0.2f, 150, 60, 0.02f, 0.04f), 0, 1.0f);
  MixInto(out, NoiseBurst(rng, 0.15f, Biquad::LowPass(900, 1.5f), 0.001f, 0.03f), 0, 0.9f);
  return Finish(out, 2.0f, 0.8f);
}

// A miss off stone or metal: a tick and a falling whine.
Buffer Ricochet(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(0.5f);
  MixInto(out, NoiseBurst(rng, 0.03f, Biquad::HighPass(3000), 0.0002f, 0.004f), 0, 0.8f);
  float phase = 0;
  const float f0 = rng.Range(2600, 3400);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(static_cast<int>(i));
    phase += 2 * kPi * f0 * std::pow(0.45f, t / 0.4f) / kRate;
    out[i] += 0.35f * std::sin(phase) * AttackDecay(t, 0.004f, 0.12f);
  }
  return Finish(out, 1.2f, 0.7f);
}

const std::vector<SoundRecipe>& WeaponSounds() {
  static const std::vector<SoundRecipe> kWeapons{
      {"Standart/Weapons/pistols", ShotPistol, 31},   {"Standart/Weapons/assaults", ShotAssault, 32},
      {"Standart/Weapons/shotguns", ShotShotgun, 33}, {"Standart/Weapons/smgs", ShotSmg, 34},
      {"Standart/Weapons/hit-wood", HitWood, 35},     {"Standart/Weapons/hit-flesh", HitFlesh, 36},
      {"Standart/Weapons/ricochet", Ricochet, 37},
  };
  return kWeapons;
}

}  // namespace gensounds

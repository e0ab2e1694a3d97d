// The train mode: three night-ride music loops over the clatter of the rails, the monster's roar
// when it is wounded, the blow on a wagon, a crate breaking.
#include <cmath>

#include "sounds.h"

namespace gensounds {
namespace {

// Rail joints: a double clack every `beat` seconds, low-passed like it comes through the floor.
void Clatter(Buffer& out, Rng& rng, float beat, float gain) {
  for (float t = 0; t + 0.3f < SecondsAt(static_cast<int>(out.size())); t += beat) {
    MixInto(out, NoiseBurst(rng, 0.12f, Biquad::LowPass(900), 0.001f, 0.03f), t, gain);
    MixInto(out, NoiseBurst(rng, 0.12f, Biquad::LowPass(700), 0.001f, 0.03f), t + 0.16f, 0.8f * gain);
  }
}

// A slow minor melody on a hollow reed-like voice, over a drone on the root.
Buffer RideMusic(uint64_t seed, float root, const int* steps, int count, float beat) {
  Rng rng(seed);
  const float fade = 0.5f;
  const float seconds = 8 * beat * 4 + fade;
  Buffer out = Silence(seconds);
  const float note = seconds / static_cast<float>(count);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(static_cast<int>(i));
    const int n = static_cast<int>(t / note) % count;
    const float f = root * 2 * std::pow(2.0f, static_cast<float>(steps[n]) / 12.0f);
    const float local = std::fmod(t, note);
    const float env = std::min(local / 0.08f, 1.0f) * std::exp(-local / (0.7f * note));
    const float voice = std::sin(2 * kPi * f * t) + 0.3f * std::sin(2 * kPi * 3 * f * t);
    const float drone = 0.6f * std::sin(2 * kPi * root * t) + 0.25f * std::sin(2 * kPi * root * 1.5f * t);
    out[i] = 0.22f * voice * env + 0.18f * drone;
  }
  Clatter(out, rng, beat, 0.5f);
  CrossfadeLoop(out, fade);
  SoftClip(out, 1.5f);
  Normalize(out, 0.5f);
  return out;
}

Buffer Music0(uint64_t seed) {
  static const int steps[] = {0, 3, 7, 5, 3, 2, 0, -2};
  return RideMusic(seed, 55, steps, 8, 0.5f);
}
Buffer Music1(uint64_t seed) {
  static const int steps[] = {0, 1, 0, 7, 6, 3, 1, 0};
  return RideMusic(seed, 49, steps, 8, 0.45f);
}
Buffer Music2(uint64_t seed) {
  static const int steps[] = {7, 5, 3, 0, 3, 5, 8, 7};
  return RideMusic(seed, 61.7f, steps, 8, 0.55f);
}

// A whistle bent down into a growl: the wounded monster.
Buffer DamageBig(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(1.6f);
  Biquad rasp = Biquad::BandPass(420, 2);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(static_cast<int>(i));
    const float f = 900 * std::exp(-t * 1.4f) + 90;
    const float env = std::min(t / 0.05f, 1.0f) * std::exp(-t / 0.6f);
    out[i] = env * (0.5f * std::sin(2 * kPi * f * t) + 0.35f * std::sin(2 * kPi * f * 1.01f * t) +
                    1.5f * rasp.Process(rng.Noise()) * (0.5f + 0.5f * std::sin(2 * kPi * 30 * t)));
  }
  SoftClip(out, 2.5f);
  FadeEdges(out, 0.002f, 0.1f);
  Normalize(out, 0.9f);
  return out;
}

// Iron claws on a wagon's side: a heavy thump and a scrape.
Buffer WagonHit(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(0.9f);
  MixInto(out, Thump(0.4f, 140, 45, 0.03f, 0.12f), 0, 1.0f);
  MixInto(out, NoiseBurst(rng, 0.6f, Biquad::BandPass(2400, 3), 0.01f, 0.18f), 0.05f, 0.7f);
  MixInto(out, NoiseBurst(rng, 0.3f, Biquad::HighPass(3000), 0.001f, 0.02f), 0, 0.6f);
  SoftClip(out, 2);
  FadeEdges(out, 0.001f, 0.08f);
  Normalize(out, 0.9f);
  return out;
}

// Splintering wood and a few coins spilling.
Buffer CrateBreak(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(0.8f);
  for (int k = 0; k < 5; ++k)
    MixInto(out, NoiseBurst(rng, 0.15f, Biquad::BandPass(rng.Range(600, 1800), 2), 0.001f, 0.04f),
            0.03f * static_cast<float>(k) + rng.Range(0, 0.02f), 0.8f);
  MixInto(out, Thump(0.25f, 180, 70, 0.02f, 0.08f), 0, 0.7f);
  for (int k = 0; k < 3; ++k)
    MixInto(out, NoiseBurst(rng, 0.1f, Biquad::BandPass(5200 + 400.0f * static_cast<float>(k), 25), 0.001f, 0.05f),
            0.25f + 0.09f * static_cast<float>(k), 0.5f);
  FadeEdges(out, 0.001f, 0.05f);
  Normalize(out, 0.85f);
  return out;
}

}  // namespace

const std::vector<SoundRecipe>& TrainSounds() {
  static const std::vector<SoundRecipe> kTrain = {
      {"ChooChoo/bgMusic0", Music0, 301},     {"ChooChoo/bgMusic1", Music1, 302},
      {"ChooChoo/bgMusic2", Music2, 303},     {"ChooChoo/ChooChooDamageBig", DamageBig, 304},
      {"ChooChoo/soundDamage", WagonHit, 305}, {"ChooChoo/Break", CrateBreak, 306},
  };
  return kTrain;
}

}  // namespace gensounds

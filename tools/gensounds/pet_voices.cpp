// The pets' voices: a cat's meow, a dog's two barks, an arctic fox's yelping call. Each is a
// voiced tone (harmonics through a vowel-like band-pass) with a pitch contour over time.
#include <cmath>

#include "sounds.h"

namespace gensounds {

namespace {

// Harmonics of a gliding pitch, shaped by two formant band-passes and an envelope.
Buffer Voiced(Rng& rng, float seconds, float (*pitch)(float), float (*envelope)(float), float formant1,
              float formant2, float breath) {
  Buffer out(static_cast<size_t>(Samples(seconds)));
  Biquad f1 = Biquad::BandPass(formant1, 2.5f), f2 = Biquad::BandPass(formant2, 3.0f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(static_cast<int>(i));
    phase += pitch(t) / kRate;
    float s = 0;
    for (int h = 1; h <= 8; ++h) s += std::sin(2 * kPi * phase * static_cast<float>(h)) / static_cast<float>(h);
    s += breath * rng.Noise();
    out[i] = (f1.Process(s) + 0.6f * f2.Process(s)) * envelope(t);
  }
  return out;
}

}  // namespace

Buffer PetCat(uint64_t seed) {
  Rng rng(seed);
  // "mi-aaow": up to a peak, a long fall.
  Buffer out = Voiced(
      rng, 0.75f, [](float t) { return t < 0.2f ? 520 + 900 * t : 700 - 380 * (t - 0.2f); },
      [](float t) { return Hump(t, 0.0f, 0.75f); }, 900, 2600, 0.05f);
  FadeEdges(out, 0.01f, 0.05f);
  Normalize(out, 0.8f);
  return out;
}

Buffer PetDog(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(0.7f);
  for (float at : {0.0f, 0.32f}) {
    Buffer bark = Voiced(
        rng, 0.22f, [](float t) { return 380 - 600 * t; }, [](float t) { return AttackDecay(t, 0.008f, 0.06f); },
        650, 1500, 0.35f);
    MixInto(out, bark, at, 1.0f);
  }
  SoftClip(out, 1.8f);
  FadeEdges(out, 0.002f, 0.03f);
  Normalize(out, 0.85f);
  return out;
}

Buffer PetFox(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(0.8f);
  for (float at : {0.0f, 0.26f, 0.5f}) {
    Buffer yelp = Voiced(
        rng, 0.2f, [](float t) { return 900 + 2400 * t - 9000 * t * t; },
        [](float t) { return Hump(t, 0.0f, 0.2f); }, 1400, 3200, 0.12f);
    MixInto(out, yelp, at, 1.0f);
  }
  FadeEdges(out, 0.004f, 0.04f);
  Normalize(out, 0.8f);
  return out;
}

}  // namespace gensounds

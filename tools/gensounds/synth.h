#pragma once
// Small synthesis kit for the placeholder sounds: seeded noise, RBJ biquads, envelopes, mixing.
// Buffers are mono floats at kRate, nominally within [-1, 1].
#include <cstdint>
#include <vector>

namespace gensounds {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

using Buffer = std::vector<float>;

// xorshift64*: the same numbers on every platform and standard library.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  float Uniform();  // [0, 1)
  float Noise() { return Uniform() * 2.0f - 1.0f; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

 private:
  uint64_t state_;
};

class Biquad {
 public:
  static Biquad LowPass(float hz, float q = 0.707f);
  static Biquad HighPass(float hz, float q = 0.707f);
  static Biquad BandPass(float hz, float q);  // 0 dB peak gain
  float Process(float x);

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

[[nodiscard]] inline int Samples(float seconds) { return static_cast<int>(seconds * kRate + 0.5f); }
[[nodiscard]] inline float SecondsAt(int i) { return static_cast<float>(i) / kRate; }
[[nodiscard]] Buffer Silence(float seconds);

// Attack then exponential decay (time constant `tau`), 0 before `attack` starts at t=0.
[[nodiscard]] float AttackDecay(float t, float attack, float tau);
// Smooth 0 -> 1 -> 0 over [start, end], raised-cosine shaped.
[[nodiscard]] float Hump(float t, float start, float end);

// Adds `src` × gain into `dst` from `atSeconds`, growing `dst` when needed.
void MixInto(Buffer& dst, const Buffer& src, float atSeconds, float gain = 1.0f);
void Normalize(Buffer& b, float peak);
void SoftClip(Buffer& b, float drive);
// Short fades against clicks at the ends.
void FadeEdges(Buffer& b, float inSeconds, float outSeconds);
// Makes a seamless loop: the last `seconds` are crossfaded into the start, then dropped.
void CrossfadeLoop(Buffer& b, float seconds);

// A falling sine "body" hit: pitch glides from f0 to f1 (exponentially, time constant `glide`).
[[nodiscard]] Buffer Thump(float seconds, float f0, float f1, float glide, float tau);
// Filtered noise burst with an attack/decay envelope.
[[nodiscard]] Buffer NoiseBurst(Rng& rng, float seconds, Biquad filter, float attack, float tau);
// A struck metal or glass partial set: each {ratio, gain}, all decaying with `tau`.
struct Partial {
  float ratio;
  float gain;
};
[[nodiscard]] Buffer Bell(float seconds, float hz, const std::vector<Partial>& partials, float tau);

}  // namespace gensounds

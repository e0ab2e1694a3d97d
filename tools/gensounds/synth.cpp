/*
 * Builds mono sample buffers from seeded noise, sine waves, biquad filters and envelopes. The
 * generators start from silence, shape each sample with an attack and decay curve, and return a
 * buffer that callers can layer, clip, fade and normalise in place. The random generator and the
 * filters carry state from one sample to the next, so changing the number or order of draws
 * changes the sound that a seed gives.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace gensounds {

float Rng::Uniform() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
  // Keeps the top 24 bits, which a float holds exactly, so the largest result is (2^24 - 1) / 2^24
  // and never rounds up to 1.
  return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

namespace {

// Caps the frequency at 0.45 of the sample rate (9922.5 Hz), below the Nyquist limit where the
// filter formulas break down.
float Omega(float hz) { return 2.0f * kPi * std::min(hz, kRate * 0.45f) / kRate; }

}  // namespace

Biquad Biquad::LowPass(float hz, float q) {
  const float w = Omega(hz), cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  Biquad f;
  const float a0 = 1 + alpha;
  f.b0_ = (1 - cw) / 2 / a0;
  f.b1_ = (1 - cw) / a0;
  f.b2_ = (1 - cw) / 2 / a0;
  f.a1_ = -2 * cw / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::HighPass(float hz, float q) {
  const float w = Omega(hz), cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  Biquad f;
  const float a0 = 1 + alpha;
  f.b0_ = (1 + cw) / 2 / a0;
  f.b1_ = -(1 + cw) / a0;
  f.b2_ = (1 + cw) / 2 / a0;
  f.a1_ = -2 * cw / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::BandPass(float hz, float q) {
  const float w = Omega(hz), cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  Biquad f;
  const float a0 = 1 + alpha;
  f.b0_ = alpha / a0;
  f.b1_ = 0;
  f.b2_ = -alpha / a0;
  f.a1_ = -2 * cw / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

float Biquad::Process(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older sample must move first; storing x in x1_ before this would lose the previous input.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

Buffer Silence(float seconds) { return Buffer(static_cast<size_t>(Samples(seconds)), 0.0f); }

float AttackDecay(float t, float attack, float tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

float Hump(float t, float start, float end) {
  if (t <= start || t >= end) return 0;
  const float x = (t - start) / (end - start);
  return 0.5f - 0.5f * std::cos(2 * kPi * x);
}

void MixInto(Buffer& dst, const Buffer& src, float atSeconds, float gain) {
  // A negative start is moved to 0, so the source plays whole but later instead of losing its
  // beginning.
  const size_t at = static_cast<size_t>(std::max(0, Samples(atSeconds)));
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void Normalize(Buffer& b, float peak) {
  float m = 0;
  for (float s : b) m = std::max(m, std::abs(s));
  // A silent or empty buffer has no peak to scale by, and dividing by it would give NaN.
  if (m <= 0) return;
  for (float& s : b) s *= peak / m;
}

void SoftClip(Buffer& b, float drive) {
  // Dividing by tanh(drive) keeps full scale at 1 while quieter samples rise: with drive 2, 0.5
  // becomes about 0.79. The drive must not be 0.
  const float norm = std::tanh(drive);
  for (float& s : b) s = std::tanh(s * drive) / norm;
}

void FadeEdges(Buffer& b, float inSeconds, float outSeconds) {
  const size_t in = std::min(b.size(), static_cast<size_t>(Samples(inSeconds)));
  const size_t out = std::min(b.size(), static_cast<size_t>(Samples(outSeconds)));
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void CrossfadeLoop(Buffer& b, float seconds) {
  const size_t n = static_cast<size_t>(Samples(seconds));
  if (n == 0 || b.size() <= 2 * n) return;
  // The sample at `keep` originally followed the last one kept, so blending it into the start lets
  // the loop's end run on into its beginning.
  const size_t keep = b.size() - n;
  for (size_t i = 0; i < n; ++i) {
    // Equal-power: the tail fades out over the head fading in.
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    b[i] = b[i] * std::sin(0.5f * kPi * x) + b[keep + i] * std::cos(0.5f * kPi * x);
  }
  b.resize(keep);
}

Buffer Thump(float seconds, float f0, float f1, float glide, float tau) {
  Buffer b = Silence(seconds);
  float phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = SecondsAt(static_cast<int>(i));
    const float f = f1 + (f0 - f1) * std::exp(-t / glide);
    // Phase is summed step by step because the pitch changes; sin(2 * pi * f * t) with a moving f
    // would sweep the wrong frequencies.
    phase += 2 * kPi * f / kRate;
    b[i] = std::sin(phase) * AttackDecay(t, 0.002f, tau);
  }
  FadeEdges(b, 0, std::min(0.03f, seconds * 0.25f));  // no click where the buffer stops
  return b;
}

// The filter is a copy, so its history does not leak back to the caller, but `rng` advances by one
// draw per sample.
Buffer NoiseBurst(Rng& rng, float seconds, Biquad filter, float attack, float tau) {
  Buffer b = Silence(seconds);
  for (size_t i = 0; i < b.size(); ++i)
    b[i] = filter.Process(rng.Noise()) * AttackDecay(SecondsAt(static_cast<int>(i)), attack, tau);
  FadeEdges(b, 0, std::min(0.03f, seconds * 0.25f));
  return b;
}

Buffer Bell(float seconds, float hz, const std::vector<Partial>& partials, float tau) {
  Buffer b = Silence(seconds);
  for (const Partial& p : partials) {
    const float f = hz * p.ratio;
    // Partials this close to the Nyquist limit are dropped, since higher ones would fold back as
    // false lower tones.
    if (f >= kRate * 0.45f) continue;
    // Higher partials die sooner, as in struck metal.
    const float partialTau = tau / std::sqrt(p.ratio);
    for (size_t i = 0; i < b.size(); ++i) {
      const float t = SecondsAt(static_cast<int>(i));
      b[i] += p.gain * std::sin(2 * kPi * f * t) * AttackDecay(t, 0.002f, partialTau);
    }
  }
  return b;
}

}  // namespace gensounds

/*
 * Builds sounds from sine tones and filtered noise as buffers of float samples, and lists them
 * with their output paths and seeds. Each builder seeds its own Rng and starts from silence of a
 * chosen length. It then mixes in short layers at given times in seconds, or computes samples one
 * by one, and sets the final level with Normalize as its last step. Random numbers are drawn in
 * call order from that one generator, so adding, removing or moving a draw changes the later ones
 * in the same sound. AllSounds hands the finished list to the program that writes the files.
 */
#include "sounds.h"

#include <cmath>

namespace gensounds {
namespace {

// Phase counts cycles, not radians. The result runs from -1 up to just under 1: phase 0.25 gives
// -0.5, and floor keeps negative phases right too, so -0.25 gives 0.5.
float Saw(float phase) { return 2.0f * (phase - std::floor(phase)) - 1.0f; }

// A single metallic tick: a noise spike ringing through two narrow resonances.
Buffer MetalTick(Rng& rng, float hz, float tau) {
  Buffer a = NoiseBurst(rng, 0.08f, Biquad::BandPass(hz, 12), 0.0005f, tau);
  // The factor 1.47 is not a whole-number ratio, so the two resonances (3200 and 4704 Hz, say)
  // clash like struck metal and don't blend into one note.
  Buffer b = NoiseBurst(rng, 0.08f, Biquad::BandPass(hz * 1.47f, 14), 0.0005f, tau * 0.8f);
  MixInto(a, b, 0, 0.7f);
  return a;
}

}  // namespace

// Hotel corridor floor: a soft heel thump with a carpet scuff, then the lighter roll of the toe.
Buffer Footstep(uint64_t seed) {
  Rng rng(seed);
  // Drawn once and shared by heel and toe, so both belong to the same foot: with body at 100 the
  // heel thump gets 100 and 50, the toe 120 and 60. The four step recipes differ only by seed.
  const float body = rng.Range(85, 120);
  const float toeAt = rng.Range(0.045f, 0.075f);
  const float scuffCut = rng.Range(550, 900);
  // Long enough for every layer: the toe starts by 0.075 s and its thump lasts 0.22 s, ending by
  // 0.295 s.
  Buffer out = Silence(0.32f);
  MixInto(out, Thump(0.3f, body, body * 0.5f, 0.025f, rng.Range(0.028f, 0.04f)), 0, 0.9f);
  MixInto(out, NoiseBurst(rng, 0.15f, Biquad::LowPass(scuffCut, 0.9f), 0.002f, rng.Range(0.018f, 0.03f)), 0, 0.8f);
  MixInto(out, NoiseBurst(rng, 0.05f, Biquad::BandPass(rng.Range(2200, 3200), 2), 0.001f, 0.008f), 0.003f, 0.25f);
  MixInto(out, Thump(0.22f, body * 1.2f, body * 0.6f, 0.02f, 0.025f), toeAt, rng.Range(0.35f, 0.55f));
  MixInto(out, NoiseBurst(rng, 0.12f, Biquad::LowPass(scuffCut * 1.3f), 0.004f, 0.03f), toeAt, 0.45f);
  FadeEdges(out, 0.0005f, 0.03f);
  Normalize(out, rng.Range(0.8f, 0.9f));
  return out;
}

// A fist on a body: low meaty thud, a slap of skin on top, a little grit.
Buffer Punch(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(0.35f);
  MixInto(out, Thump(0.3f, 190, 55, 0.03f, 0.06f), 0, 1.0f);
  MixInto(out, NoiseBurst(rng, 0.1f, Biquad::BandPass(1300, 1.2f), 0.0008f, 0.014f), 0, 0.9f);
  MixInto(out, NoiseBurst(rng, 0.2f, Biquad::LowPass(400), 0.002f, 0.05f), 0.004f, 0.6f);
  // Clipping changes the level, so the fades and the final Normalize come after it.
  SoftClip(out, 2.2f);
  FadeEdges(out, 0.0005f, 0.04f);
  Normalize(out, 0.9f);
  return out;
}

// Interface tick: very short and bright, no tail.
Buffer Click(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(0.045f);
  MixInto(out, NoiseBurst(rng, 0.03f, Biquad::BandPass(3600, 3), 0.0003f, 0.003f), 0, 1.0f);
  MixInto(out, Bell(0.04f, 2200, {{1, 1}, {2.4f, 0.3f}}, 0.006f), 0, 0.6f);
  FadeEdges(out, 0.0003f, 0.01f);
  Normalize(out, 0.7f);
  return out;
}

// Two bright chime notes a fourth apart, the second ringing out.
Buffer Coin(uint64_t seed) {
  Rng rng(seed);
  const std::vector<Partial> partials{{1, 1}, {2, 0.35f}, {2.76f, 0.2f}, {4.1f, 0.08f}};
  Buffer out = Silence(0.8f);
  MixInto(out, Bell(0.3f, 987.8f, partials, 0.12f), 0, 0.7f);
  // 1318.5 / 987.8 is about 4/3, the fourth. This note enters while the first still rings and ends
  // at 0.785 s, just inside the buffer.
  MixInto(out, Bell(0.7f, 1318.5f, partials, 0.28f), 0.085f, 0.9f);
  MixInto(out, NoiseBurst(rng, 0.02f, Biquad::HighPass(5000), 0.0002f, 0.002f), 0, 0.15f);
  FadeEdges(out, 0.0003f, 0.08f);
  Normalize(out, 0.85f);
  return out;
}

// Picking something up: a rising bubble pop.
Buffer ItemPop(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(0.22f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(static_cast<int>(i));
    // The pitch triples over the first 70 ms and then holds: 320 Hz at the start, about 554 Hz at
    // 35 ms, 960 Hz from 70 ms on.
    const float f = 320.0f * std::pow(3.0f, std::min(t / 0.07f, 1.0f));
    // Phase is summed step by step because the pitch moves; sin(2 * pi * f * t) with a changing f
    // would sweep through the wrong frequencies.
    phase += 2 * kPi * f / kRate;
    out[i] = (std::sin(phase) + 0.2f * std::sin(2 * phase)) * AttackDecay(t, 0.003f, 0.045f);
  }
  MixInto(out, NoiseBurst(rng, 0.03f, Biquad::LowPass(2000), 0.0005f, 0.004f), 0, 0.3f);
  FadeEdges(out, 0.0005f, 0.04f);
  Normalize(out, 0.8f);
  return out;
}

// An old hinge: stick-slip creak through wooden resonances, then the door lands in its frame.
Buffer Door(uint64_t seed) {
  Rng rng(seed);
  const float creakEnd = 0.9f;
  Buffer creak = Silence(creakEnd);
  // The filters live outside the loop because each keeps its state from sample to sample; that is
  // what lets them ring on between impulses.
  Biquad r1 = Biquad::BandPass(rng.Range(480, 560), 9), r2 = Biquad::BandPass(rng.Range(1100, 1250), 10),
         r3 = Biquad::BandPass(2300, 8);
  float next = 0, drift = 0;
  for (size_t i = 0; i < creak.size(); ++i) {
    const float t = SecondsAt(static_cast<int>(i));
    float impulse = 0;
    // `next` starts at 0, so the first slip comes on the first sample. All other samples feed
    // zeros to the resonances.
    if (t >= next) {
      // The slip rate wanders as the hinge binds and frees.
      drift = 0.97f * drift + 0.03f * rng.Noise() * 40.0f;
      const float rate = 70.0f + 45.0f * std::sin(2 * kPi * 1.1f * t) + drift;
      // The floor of 25 keeps the gap at 40 ms or less. Without it a rate near zero would stall
      // the creak, and a negative one would put `next` in the past and fire on every sample.
      next = t + 1.0f / std::max(rate, 25.0f);
      impulse = rng.Range(0.6f, 1.0f);
    }
    // The second factor makes the creak tremble between 0.4 and 1.0 of its level, 3.3 times a
    // second.
    const float env = Hump(t, 0.0f, creakEnd) * (0.7f + 0.3f * std::sin(2 * kPi * 3.3f * t));
    creak[i] = (r1.Process(impulse) * 1.0f + r2.Process(impulse) * 0.7f + r3.Process(impulse) * 0.3f) * env;
  }
  Buffer out = Silence(1.4f);
  MixInto(out, creak, 0, 1.0f);
  // Leaves 50 ms after the creak ends at 0.9 s. The 0.4 s thump then finishes at 1.35 s, within
  // the 1.4 s buffer.
  const float shut = 0.95f;
  MixInto(out, Thump(0.4f, 70, 45, 0.04f, 0.09f), shut, 1.4f);
  MixInto(out, NoiseBurst(rng, 0.3f, Biquad::LowPass(450), 0.001f, 0.045f), shut, 1.0f);
  MixInto(out, MetalTick(rng, 2900, 0.006f), shut + 0.02f, 0.5f);
  SoftClip(out, 1.5f);
  FadeEdges(out, 0.01f, 0.1f);
  Normalize(out, 0.9f);
  return out;
}

// Magazine out, slide of the new one, magazine seated, slide racked.
Buffer GunReload(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(0.85f);
  MixInto(out, MetalTick(rng, 3200, 0.008f), 0.04f, 0.7f);
  MixInto(out, Thump(0.08f, 220, 150, 0.01f, 0.018f), 0.04f, 0.5f);
  // The sliding noise runs from 0.14 to 0.36 s, so it is over just before the magazine seats at
  // 0.38 s.
  Buffer slide = Silence(0.22f);
  Biquad sf = Biquad::BandPass(1800, 1.5f);
  for (size_t i = 0; i < slide.size(); ++i)
    slide[i] = sf.Process(rng.Noise()) * Hump(SecondsAt(static_cast<int>(i)), 0, 0.22f);
  MixInto(out, slide, 0.14f, 0.35f);
  MixInto(out, MetalTick(rng, 2400, 0.012f), 0.38f, 1.0f);
  MixInto(out, Thump(0.1f, 180, 110, 0.01f, 0.025f), 0.38f, 0.8f);
  MixInto(out, MetalTick(rng, 4100, 0.006f), 0.60f, 0.6f);
  MixInto(out, MetalTick(rng, 5200, 0.01f), 0.67f, 0.9f);
  MixInto(out, Thump(0.08f, 260, 160, 0.01f, 0.015f), 0.67f, 0.4f);
  FadeEdges(out, 0.001f, 0.05f);
  Normalize(out, 0.85f);
  return out;
}

// The murderer breathing behind a door: a slow rasping in, a heavier growled out. Loops.
Buffer EnemyBreath(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(4.0f);
  Biquad inA = Biquad::BandPass(750, 2), inB = Biquad::BandPass(1900, 3);
  Biquad exA = Biquad::BandPass(450, 2), exB = Biquad::BandPass(1200, 2.5f);
  Biquad low = Biquad::LowPass(3500);
  float growl = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(static_cast<int>(i));
    // One noise value feeds all four band-passes on every sample, even in the pauses, so the
    // filters are already running when their envelope opens.
    const float n = rng.Noise();
    const float in = (inA.Process(n) + 0.6f * inB.Process(n)) * Hump(t, 0.05f, 1.65f) * 0.6f;
    growl += 92.0f / kRate;
    // Swings the out-breath between 0.1 and 1.0 of its level 92 times a second, which turns plain
    // noise into a growl.
    const float rasp = 0.55f + 0.45f * Saw(growl);
    // The out-breath spans 1.95 to 3.8 s and the in-breath 0.05 to 1.65 s. The loop point at 4 s
    // therefore falls in a pause, so no crossfade is used.
    const float ex = (exA.Process(n) + 0.5f * exB.Process(n)) * rasp * Hump(t, 1.95f, 3.8f);
    out[i] = low.Process(in + ex);
  }
  Normalize(out, 0.75f);
  return out;
}

// Heavy boot on old boards: deep impact and a short floorboard groan.
Buffer EnemyStep(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(0.5f);
  MixInto(out, Thump(0.4f, 75, 36, 0.04f, 0.08f), 0, 1.0f);
  MixInto(out, NoiseBurst(rng, 0.25f, Biquad::LowPass(500), 0.002f, 0.04f), 0, 0.8f);
  // The groan comes from a very narrow band, which lets little of the noise through; hence the
  // high gain of 2.5.
  MixInto(out, NoiseBurst(rng, 0.4f, Biquad::BandPass(rng.Range(300, 380), 18), 0.01f, 0.12f), 0.02f, 2.5f);
  MixInto(out, NoiseBurst(rng, 0.05f, Biquad::BandPass(2500, 2), 0.001f, 0.01f), 0.002f, 0.2f);
  SoftClip(out, 1.8f);
  FadeEdges(out, 0.0005f, 0.06f);
  Normalize(out, 0.9f);
  return out;
}

// Night in the hotel: an electrical hum, wind in the walls, far crickets. Loops (5 s).
Buffer NightAmbience(uint64_t seed) {
  Rng rng(seed);
  const float fade = 0.5f;
  // The extra half second is the overlap that CrossfadeLoop uses to join the end to the start.
  // Noise has no period of its own to meet itself with.
  Buffer out = Silence(5.0f + fade);
  Biquad wind = Biquad::LowPass(280, 0.8f), windHi = Biquad::BandPass(700, 1.5f);
  Biquad cricket = Biquad::BandPass(4300, 20);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(static_cast<int>(i));
    // Whole numbers of cycles in 5 s, so the tones meet themselves at the loop point.
    const float hum = 0.5f * std::sin(2 * kPi * 55 * t) + 0.25f * std::sin(2 * kPi * 110 * t) +
                      0.1f * std::sin(2 * kPi * 165 * t);
    // The slow swells fit the loop as well: 0.2 Hz makes one cycle in 5 s, and the 0.4 Hz gust
    // two.
    const float humLevel = 0.8f + 0.2f * std::sin(2 * kPi * 0.2f * t);
    const float n = rng.Noise();
    const float gust = 0.6f + 0.4f * std::sin(2 * kPi * 0.4f * t + 1.0f);
    // A chirp: three 15 ms pulses, one chirp every 0.9 s.
    const float inChirp = std::fmod(t + 0.3f, 0.9f);
    // True only in the first 90 ms of a chirp period, and there in the first half of each 30 ms:
    // at 0.04 s the remainder is 0.01, so it sounds; at 0.05 s it is 0.02, so it is quiet.
    const float pulse = inChirp < 0.09f && std::fmod(inChirp, 0.03f) < 0.015f ? 1.0f : 0.0f;
    // Squaring the gust makes the upper wind fade faster than the lower: at 0.2 it falls to 0.04.
    // The cricket noise is gated before its filter, so each pulse rings out and isn't cut off.
    out[i] = 0.25f * hum * humLevel + 1.6f * wind.Process(n) * gust + 0.3f * windHi.Process(n) * gust * gust +
             0.4f * cricket.Process(n * pulse);
  }
  CrossfadeLoop(out, fade);
  Normalize(out, 0.45f);
  return out;
}

// Racing pulse, 75 beats a minute: lub-dub, four beats. Loops.
Buffer Heartbeat(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(3.2f);
  for (int beat = 0; beat < 4; ++beat) {
    // 60 / 75 = 0.8 s a beat. The last beat starts at 2.4 s and its second thump ends at 2.93 s,
    // clear of the loop point.
    const float at = 0.8f * static_cast<float>(beat);
    MixInto(out, Thump(0.3f, 58, 40, 0.03f, 0.06f), at, 1.0f);
    MixInto(out, NoiseBurst(rng, 0.2f, Biquad::LowPass(160), 0.004f, 0.04f), at, 0.8f);
    MixInto(out, Thump(0.25f, 68, 48, 0.03f, 0.05f), at + 0.28f, 0.7f);
    MixInto(out, NoiseBurst(rng, 0.15f, Biquad::LowPass(180), 0.004f, 0.03f), at + 0.28f, 0.5f);
  }
  // Keeps the length at exactly four beats; any other length would make the pulse stumble each
  // time the loop wraps.
  out.resize(static_cast<size_t>(Samples(3.2f)));
  SoftClip(out, 1.6f);
  Normalize(out, 0.85f);
  return out;
}

// The jump scare: a dissonant string cluster hit, a shriek sweeping up, a low boom under it.
Buffer Stinger(uint64_t seed) {
  Rng rng(seed);
  Buffer out = Silence(1.6f);
  // The upper five notes lie a semitone apart, which makes the harsh beating; the first is an
  // octave below the second.
  const float cluster[] = {116.5f, 233.1f, 246.9f, 261.6f, 277.2f, 293.7f};
  for (float f0 : cluster) {
    const float detune = rng.Range(0.997f, 1.003f);
    for (size_t i = 0; i < out.size(); ++i) {
      const float t = SecondsAt(static_cast<int>(i));
      const float env = AttackDecay(t, 0.006f, 0.45f) * (0.85f + 0.15f * std::sin(2 * kPi * 7 * t));
      float s = 0;
      // Harmonics at 1/h give a bright, bowed tone. The 6000 Hz limit acts only on notes above
      // about 333 Hz; for these the count of 18 ends the sum, at most near 5290 Hz.
      for (int h = 1; h <= 18 && f0 * h < 6000; ++h) s += std::sin(2 * kPi * f0 * detune * h * t) / h;
      out[i] += 0.22f * s * env;
    }
  }
  Biquad shriekA = Biquad::BandPass(2000, 8), shriekB = Biquad::BandPass(3000, 10);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(static_cast<int>(i));
    const float vib = std::sin(2 * kPi * 6.2f * t);
    // Climbs from 1100 to 1500 Hz in the first half second (1300 at 0.25 s), then holds, with a 35
    // Hz wobble throughout.
    const float f = 1100 + 400 * std::min(t / 0.5f, 1.0f) + 35 * vib;
    phase += 2 * kPi * f / kRate;
    const float env = Hump(t, 0.0f, 1.3f) * std::min(t / 0.03f, 1.0f);
    const float voice = std::sin(phase) + 0.5f * std::sin(2 * phase) + 0.25f * std::sin(3 * phase);
    const float n = rng.Noise();
    // Adds to the cluster already in the buffer, so this loop must not assign.
    out[i] += env * (0.18f * voice + 0.9f * shriekA.Process(n) + 0.6f * shriekB.Process(n));
  }
  MixInto(out, Thump(1.6f, 60, 38, 0.1f, 0.4f), 0, 1.2f);
  MixInto(out, NoiseBurst(rng, 0.8f, Biquad::LowPass(250), 0.003f, 0.2f), 0, 1.0f);
  // Runs after all layers are in, so they are squashed together into one hit.
  SoftClip(out, 1.8f);
  FadeEdges(out, 0.001f, 0.25f);
  Normalize(out, 0.92f);
  return out;
}

// The list is built once, on the first call, and later calls return the same vector. Paths have no
// extension; the writer adds it. Changing a seed changes that sound, and two entries with the same
// path would overwrite each other.
const std::vector<SoundRecipe>& AllSounds() {
  static const std::vector<SoundRecipe> kAll = [] {
    std::vector<SoundRecipe> all{
      {"Standart/Steps/step0", Footstep, 101},
      {"Standart/Steps/step1", Footstep, 202},
      {"Standart/Steps/step2", Footstep, 303},
      {"Standart/Steps/step3", Footstep, 404},
      {"Standart/punch", Punch, 11},
      {"Standart/click", Click, 12},
      {"Standart/coin", Coin, 13},
      {"Standart/item", ItemPop, 14},
      {"Standart/Door", Door, 15},
      {"Standart/Weapons/gun-reload", GunReload, 16},
      {"Enemy/breath", EnemyBreath, 17},
      {"Enemy/step", EnemyStep, 18},
      {"Enemy/stinger", Stinger, 19},
      {"Ambient/night", NightAmbience, 20},
      {"Ambient/heartbeat", Heartbeat, 21},
      {"Standart/Pets/cat", PetCat, 22},
      {"Standart/Pets/dog", PetDog, 23},
      {"Standart/Pets/fox", PetFox, 24},
    };
    // begin() and end() come from two separate calls, so WeaponSounds and TrainSounds must return
    // a reference to one lasting vector; returned by value, the iterators would belong to
    // different containers.
    all.insert(all.end(), WeaponSounds().begin(), WeaponSounds().end());
    all.insert(all.end(), TrainSounds().begin(), TrainSounds().end());
    return all;
  }();
  return kAll;
}

}  // namespace gensounds

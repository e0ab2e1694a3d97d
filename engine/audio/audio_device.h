#pragma once
// The process-wide sound output: OpenAL Soft when a device opens, otherwise a null device that
// plays nothing but keeps each voice's clock, so playback still ends when the clip does.
// Voices are the engine's playing sounds; AudioSource drives them, game code uses AudioSource.
// Voice clocks run on game time (Time::time).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace dw {

class AudioClip;

// What a voice is told each frame. Positions are relative to the listener, in the listener's
// axes (+X right, +Y up, +Z ahead); zero means centred, with no direction.
struct VoiceParams {
  float gain = 1;   // final gain after volume, distance and listener [0..1]
  float pitch = 1;  // playback speed factor [Limit: > 0]
  bool loop = false;
  Vec3 position{0, 0, 0};
};

// 0 is no voice; ids are never reused within a process.
using VoiceId = std::uint32_t;

class AudioDevice {
 public:
  // headless: always the null device. Otherwise the default OpenAL device, or the null device
  // (logged) when none can be opened. Re-initialising stops every voice. True with real output.
  static bool Init(bool headless);
  static void Shutdown();  // back to the null device
  [[nodiscard]] static bool IsNull();
  [[nodiscard]] static std::string Name();

  // Overall gain of everything played [0..1].
  static void SetMasterVolume(float volume);
  [[nodiscard]] static float MasterVolume();

  // 0 (logged) when the clip is empty or the device has no free voice.
  static VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
  static void Update(VoiceId voice, const VoiceParams& params);
  static void Stop(VoiceId voice);
  [[nodiscard]] static bool IsPlaying(VoiceId voice);
  // Seconds into the clip (wrapping for loops); 0 for a voice that ended.
  [[nodiscard]] static float PlaybackTime(VoiceId voice);
  [[nodiscard]] static int PlayingVoices();
  // Reclaims ended voices; the audio system calls it once per frame.
  static void Tick();
};

}  // namespace dw

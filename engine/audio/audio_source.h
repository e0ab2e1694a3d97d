#pragma once
// A sound emitter on a scene object. It follows its object's world position every frame.
// Data fields: clip, volume, pitch, loop, playOnAwake, mute, spatialBlend, minDistance,
// maxDistance, rolloff ("logarithmic" or "linear"). Operations: Play, Stop.
// Music is a looping source with spatialBlend 0.
#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/object/component.h"

namespace dw {

class AudioClip;

enum class AudioRolloff : unsigned char {
  Logarithmic,  // minDistance / distance, no quieter past maxDistance
  Linear,       // full at minDistance, silent at maxDistance
};

// Distance attenuation [0..1] at `distance` metres.
[[nodiscard]] float DistanceGain(AudioRolloff rolloff, float distance, float minDistance, float maxDistance);

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;          // [0..1]
  float pitch = 1;           // playback speed; also shortens the clip [Limit: > 0]
  bool loop = false;
  bool playOnAwake = true;   // plays whenever the source becomes active and enabled
  bool mute = false;         // keeps playing, unheard
  float spatialBlend = 0;    // 0 flat (no distance, centred) .. 1 fully 3D
  float minDistance = 1;     // metres
  float maxDistance = 500;   // metres
  AudioRolloff rolloff = AudioRolloff::Logarithmic;

  // Restarts the clip from its beginning. Logged and ignored with no clip or while inactive.
  void Play();
  void Stop();
  [[nodiscard]] bool IsPlaying() const;
  // Seconds into the clip (wrapping while looping); 0 when stopped.
  [[nodiscard]] float PlaybackTime() const;
  // Gain the listener hears, as of the last audio update or Play: 0 when stopped, muted or with
  // no enabled listener.
  [[nodiscard]] float AudibleGain() const { return IsPlaying() ? audibleGain_ : 0.0f; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The audio system's per-frame push of placement and settings.
  void Refresh();

 private:
  VoiceId voice_ = 0;
  float audibleGain_ = 0;
};


}  // namespace dw

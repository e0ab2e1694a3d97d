/*
 * Runs at most one device voice per source and works out distance attenuation. Play asks the
 * scene's audio system for voice settings and hands them to the audio device, and Refresh repeats
 * that while the voice lasts. A voice_ of 0 means there is no voice, and audibleGain_ is reset
 * with it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/object/scene.h"

namespace dw {

// lo is at least 0.01 and hi is never below lo, which keeps both divisions away from zero. With
// distances 1 and 500, a source 10 m away gets 1/10 = 0.1 logarithmic or 490/499, about 0.98,
// linear.
float DistanceGain(AudioRolloff rolloff, float distance, float minDistance, float maxDistance) {
  const float lo = std::max(minDistance, 0.01f);
  const float hi = std::max(maxDistance, lo);
  if (distance <= lo) return 1.0f;
  if (rolloff == AudioRolloff::Linear) return hi > lo ? std::clamp((hi - distance) / (hi - lo), 0.0f, 1.0f) : 0.0f;
  return lo / std::min(distance, hi);
}

void AudioSource::OnCreate() { GetScene().System<AudioSystem>().Add(this); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  Stop();
  GetScene().System<AudioSystem>().Remove(this);
}

void AudioSource::Play() {
  if (!clip) {
    LogWarning("AudioSource on '{}': Play with no clip", Object().Name());
    return;
  }
  if (!IsActiveAndEnabled()) {
    LogWarning("AudioSource on '{}': Play while inactive or disabled is ignored", Object().Name());
    return;
  }
  Stop();
  const VoiceParams params = GetScene().System<AudioSystem>().ParamsFor(*this);
  voice_ = AudioDevice::Play(clip, params);
  audibleGain_ = params.gain;
}

void AudioSource::Stop() {
  AudioDevice::Stop(voice_);
  voice_ = 0;
  audibleGain_ = 0;
}

bool AudioSource::IsPlaying() const { return AudioDevice::IsPlaying(voice_); }

float AudioSource::PlaybackTime() const { return AudioDevice::PlaybackTime(voice_); }

void AudioSource::Refresh() {
  if (!voice_) return;
  // A one-shot that has run out is forgotten here, so later frames stop at the check above.
  if (!AudioDevice::IsPlaying(voice_)) {
    voice_ = 0;
    audibleGain_ = 0;
    return;
  }
  const VoiceParams params = GetScene().System<AudioSystem>().ParamsFor(*this);
  AudioDevice::Update(voice_, params);
  audibleGain_ = params.gain;
}

}  // namespace dw

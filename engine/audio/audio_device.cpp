/*
 * Forwards the static audio calls to a single backend held in function-local state, adding the
 * current game time where voice clocks need it. Init chooses between OpenAL and the null backend;
 * a call made earlier creates the null one on demand. Volume and the id counter live outside the
 * backend, so they survive its replacement.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace dw {
namespace {

struct State {
  std::unique_ptr<AudioBackend> backend;
  float masterVolume = 1;
  VoiceId nextId = 1;
  bool reportedFull = false;
};

State& S() {
  static State s;
  return s;
}

// Used before Init too: sound in tests and tools needs no set-up.
AudioBackend& Backend() {
  if (!S().backend) S().backend = MakeNullBackend();
  return *S().backend;
}

float Now() { return Time::time; }

}  // namespace

bool AudioDevice::Init(bool headless) {
  // The old output is destroyed before a new one is opened, so the two never hold a device at
  // once.
  S().backend.reset();
  S().reportedFull = false;
  if (!headless) {
    std::string error;
    S().backend = MakeOpenAlBackend(&error);
    if (!S().backend) LogWarning("audio: {}; sound is off (null device)", error);
  }
  if (!S().backend) S().backend = MakeNullBackend();
  // A new backend knows nothing of a volume set earlier, so it is passed on again.
  S().backend->SetMasterGain(S().masterVolume);
  LogInfo("audio: output '{}'", S().backend->Name());
  return !S().backend->IsNull();
}

void AudioDevice::Shutdown() {
  S().backend.reset();
  S().backend = MakeNullBackend();
}

bool AudioDevice::IsNull() { return Backend().IsNull(); }

std::string AudioDevice::Name() { return Backend().Name(); }

void AudioDevice::SetMasterVolume(float volume) {
  S().masterVolume = std::clamp(volume, 0.0f, 1.0f);
  Backend().SetMasterGain(S().masterVolume);
}

float AudioDevice::MasterVolume() { return S().masterVolume; }

VoiceId AudioDevice::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
  if (!clip || clip->Frames() == 0) return 0;
  // The id is used up even if the backend refuses the voice, so a later sound can't receive it.
  const VoiceId id = S().nextId++;
  if (!Backend().Play(id, clip, params, Now())) {
    if (!S().reportedFull) LogWarning("audio: no free voice for '{}' (further misses are not logged)", clip->Path());
    // Stays set until the next Init, so a crowded scene logs one warning instead of one per sound.
    S().reportedFull = true;
    return 0;
  }
  return id;
}

void AudioDevice::Update(VoiceId voice, const VoiceParams& params) {
  // Play returns 0 on failure, and callers may pass that on here without a check.
  if (voice) Backend().Update(voice, params, Now());
}

void AudioDevice::Stop(VoiceId voice) {
  if (voice) Backend().Stop(voice);
}

bool AudioDevice::IsPlaying(VoiceId voice) { return voice && Backend().IsPlaying(voice, Now()); }

float AudioDevice::PlaybackTime(VoiceId voice) { return voice ? Backend().PlaybackTime(voice, Now()) : 0.0f; }

int AudioDevice::PlayingVoices() { return Backend().PlayingVoices(Now()); }

void AudioDevice::Tick() { Backend().Tick(Now()); }

}  // namespace dw

/*
 * Turns a source's fields and the listener's pose into voice settings, both when a source starts
 * playing and once per frame. Components add and remove themselves, and empty handles are skipped
 * or swept out on the way. List order matters for listeners, because the first active and enabled
 * one wins.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/object/scene.h"

namespace dw {

AudioSystem::~AudioSystem() {
  // Sources stop in their OnDestroy; this catches any whose object outlived the scene's teardown.
  for (Handle<AudioSource>& s : sources_)
    if (s) s->Stop();
}

void AudioSystem::Add(AudioSource* source) { sources_.emplace_back(source); }
void AudioSystem::Add(AudioListener* listener) { listeners_.emplace_back(listener); }

void AudioSystem::Remove(AudioSource* source) {
  std::erase_if(sources_, [source](const Handle<AudioSource>& h) { return !h || h.Get() == source; });
}

void AudioSystem::Remove(AudioListener* listener) {
  std::erase_if(listeners_, [listener](const Handle<AudioListener>& h) { return !h || h.Get() == listener; });
}

AudioListener* AudioSystem::ActiveListener() const {
  for (const Handle<AudioListener>& h : listeners_)
    if (h && h->IsActiveAndEnabled()) return h.Get();
  return nullptr;
}

VoiceParams AudioSystem::ParamsFor(const AudioSource& source) const {
  VoiceParams p;
  // With a pitch of zero the null backend's clock would stand still and a one-shot would never
  // end.
  p.pitch = source.pitch > 0 ? source.pitch : 0.01f;
  p.loop = source.loop;
  const AudioListener* listener = ActiveListener();
  if (!listener || source.mute) {
    p.gain = 0;
    return p;
  }
  const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
  const Transform& ears = listener->GetTransform();
  const Vec3 offset = source.GetTransform().Position() - ears.Position();
  const float distance = glm::length(offset);
  const float attenuation = DistanceGain(source.rolloff, distance, source.minDistance, source.maxDistance);
  // Blend fades between no attenuation and all of it: volume 0.8, blend 0.5 and attenuation 0.2
  // give 0.8 * (0.5 + 0.1) = 0.48.
  p.gain = std::clamp(source.volume, 0.0f, 1.0f) * (1.0f - blend + blend * attenuation);
  // In the listener's own axes; a flat source stays centred.
  if (blend > 0) p.position = glm::inverse(ears.Rotation()) * offset;
  return p;
}

void AudioSystem::AfterLateUpdate(float) {
  // Counting goes on each frame until the warning has been given once, so listeners enabled later
  // are still noticed.
  if (!warnedListeners_) {
    int enabled = 0;
    for (const Handle<AudioListener>& h : listeners_) enabled += h && h->IsActiveAndEnabled();
    if (enabled > 1) {
      LogWarning("scene '{}': {} audio listeners are enabled; only the first is used", scene_.Name(), enabled);
      warnedListeners_ = true;
    }
  }
  // The sweep must come first, since the loop below dereferences each handle unchecked.
  std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
  for (Handle<AudioSource>& s : sources_) s->Refresh();
  AudioDevice::Tick();
}

}  // namespace dw

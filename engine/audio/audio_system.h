#pragma once
// Per-scene audio: knows the scene's sources and listeners, and after the late updates moves
// every playing voice to where its source now is, as heard by the current listener.
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/object/handle.h"
#include "engine/object/scene_system.h"

namespace dw {

class AudioListener;
class AudioSource;
class Scene;

class AudioSystem final : public SceneSystem {
 public:
  explicit AudioSystem(Scene& scene) : scene_(scene) {}
  ~AudioSystem() override;

  void AfterLateUpdate(float dt) override;

  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  void Add(AudioListener* listener);
  void Remove(AudioListener* listener);

  // The listener in use: the first active and enabled one; nullptr for silence.
  [[nodiscard]] AudioListener* ActiveListener() const;
  // Voice settings for a source as heard by the active listener now (gain 0 with none).
  [[nodiscard]] VoiceParams ParamsFor(const AudioSource& source) const;

 private:
  Scene& scene_;
  std::vector<Handle<AudioSource>> sources_;
  std::vector<Handle<AudioListener>> listeners_;
  bool warnedListeners_ = false;
};

}  // namespace dw

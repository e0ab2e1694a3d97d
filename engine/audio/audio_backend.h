#pragma once
// Private to engine/audio: what the device facade asks of an output. `now` is game seconds.
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace dw {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  [[nodiscard]] virtual bool IsNull() const = 0;
  [[nodiscard]] virtual std::string Name() const = 0;
  virtual void SetMasterGain(float gain) = 0;
  // False when no voice could be made (the caller logs).
  virtual bool Play(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceParams& params, float now) = 0;
  virtual void Update(VoiceId id, const VoiceParams& params, float now) = 0;
  virtual void Stop(VoiceId id) = 0;
  [[nodiscard]] virtual bool IsPlaying(VoiceId id, float now) = 0;
  [[nodiscard]] virtual float PlaybackTime(VoiceId id, float now) = 0;
  [[nodiscard]] virtual int PlayingVoices(float now) = 0;
  virtual void Tick(float now) = 0;
};

std::unique_ptr<AudioBackend> MakeNullBackend();
// nullptr with `error` set when OpenAL opens no device.
std::unique_ptr<AudioBackend> MakeOpenAlBackend(std::string* error);

}  // namespace dw

/*
 * Connects the audio types to the engine's registries, so scene data can name them and their
 * fields. The codec translates the rolloff text to its enum, and the registration function binds
 * member pointers to data names and installs the clip loader.
 */
#include "engine/audio/register.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/reflect/registry.h"
#include "engine/resources/resources.h"

namespace dw {

// Read returns an empty string on success and the complaint otherwise, leaving `out` untouched.
// The match is exact, so "Linear" is refused. The is_string test comes first because
// get<std::string> throws on other JSON types. The specialization must stand before the rolloff
// field is registered below, where it is needed.
template <>
struct FieldCodec<AudioRolloff> {
  static const char* Label() { return "rolloff"; }
  static std::string Read(const nlohmann::json& j, AudioRolloff& out, FieldContext&) {
    if (j.is_string() && j.get<std::string>() == "logarithmic") {
      out = AudioRolloff::Logarithmic;
      return {};
    }
    if (j.is_string() && j.get<std::string>() == "linear") {
      out = AudioRolloff::Linear;
      return {};
    }
    return "expected \"logarithmic\" or \"linear\", got " + j.dump();
  }
};

void RegisterAudioComponents() {
  ComponentRegistry::Get()
      .Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("rolloff", &AudioSource::rolloff)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop);
  ComponentRegistry::Get().Register<AudioListener>("AudioListener");

  // A failed load is logged here and still returned as a null clip.
  Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, [](const std::string& file, const std::string& path) {
    std::string error;
    std::shared_ptr<const AudioClip> clip = AudioClip::LoadFile(file, path, &error);
    if (!clip) LogError("{}", error);
    return clip;
  });
}

}  // namespace dw

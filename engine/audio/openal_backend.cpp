// OpenAL Soft output. Every voice is listener-relative (the audio system has already placed it
// in the listener's axes and computed its distance gain), so OpenAL only pans and mixes:
// distance model off, no Doppler, listener at the origin.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_table.h"
#include "engine/core/log.h"

namespace dw {
namespace {

// Ours is left-handed with +Z ahead; OpenAL is right-handed looking down -Z.
void SetPosition(ALuint source, const Vec3& p) { alSource3f(source, AL_POSITION, p.x, p.y, -p.z); }

// Each voice owns one OpenAL source, while a buffer is shared by all voices of the same clip.
// Finished sources are kept for reuse, and Tick both collects them and deletes the buffers of
// clips that are gone.
class OpenAlBackend final : public AudioBackend {
 public:
  // These calls act on the current context, so the context must be made current before
  // construction, as MakeOpenAlBackend does.
  OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
  }
  ~OpenAlBackend() override {
    // The order matters. Sources let go of their buffers before the buffers are deleted, because
    // OpenAL refuses to delete a buffer that is still attached; the context goes next and the
    // device last.
    for (auto& e : voices_.Entries()) alSourceStop(e.voice.source);
    for (auto& e : voices_.Entries()) free_.push_back(e.voice.source);
    for (ALuint s : free_) {
      alSourcei(s, AL_BUFFER, 0);
      alDeleteSources(1, &s);
    }
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  bool IsNull() const override { return false; }
  std::string Name() const override {
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return name ? name : "OpenAL";
  }
  void SetMasterGain(float gain) override { alListenerf(AL_GAIN, gain); }

  bool Play(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceParams& params, float) override {
    // The buffer comes first, so a failed upload does not take a source out of the free list.
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return false;
    const ALuint source = TakeSource();
    if (!source) return false;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    Apply(source, params);
    alSourcePlay(source);
    voices_.Put(id, Voice{source, std::move(clip)});
    return true;
  }
  void Update(VoiceId id, const VoiceParams& params, float) override {
    if (const Voice* v = voices_.Find(id)) Apply(v->source, params);
  }
  void Stop(VoiceId id) override {
    const Voice* v = voices_.Find(id);
    if (!v) return;
    // Released before the erase, because `v` points into the table and does not survive it.
    Release(v->source);
    voices_.Erase(id);
  }
  bool IsPlaying(VoiceId id, float) override {
    const Voice* v = voices_.Find(id);
    // A voice that has finished but not yet been collected by Tick already reads as not playing.
    return v && Playing(v->source);
  }
  float PlaybackTime(VoiceId id, float) override {
    const Voice* v = voices_.Find(id);
    if (!v || !Playing(v->source)) return 0;
    ALfloat seconds = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  int PlayingVoices(float now) override {
    Tick(now);
    return static_cast<int>(voices_.Size());
  }
  void Tick(float) override {
    // Releasing inside the predicate relies on EraseIf calling it once per entry. A second call
    // would put the same source in the free list twice, and two voices would then share it.
    voices_.EraseIf([this](VoiceTable<Voice>::Entry& e) {
      if (Playing(e.voice.source)) return false;
      Release(e.voice.source);
      return true;
    });
    // Buffers of clips nobody holds any more (no voice can use them: voices hold their clip).
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      // Runs after the voices are swept, so a clip whose last owner was a finished voice loses its
      // buffer in the same tick.
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  struct Voice {
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;  // keeps the buffer's clip alive while it plays
  };
  // The weak pointer lets a clip be unloaded while its buffer is still cached, and shows when that
  // has happened.
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  // Starting from AL_STOPPED makes a failed query count as finished. A paused source counts as
  // playing, so Tick does not recycle it.
  static bool Playing(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
  }
  // Sets every per-voice property, so a reused source carries nothing over from its last voice.
  // Out-of-range values are clamped: a pitch of 6 plays at 4.
  static void Apply(ALuint source, const VoiceParams& p) {
    alSourcef(source, AL_GAIN, std::clamp(p.gain, 0.0f, 1.0f));
    alSourcef(source, AL_PITCH, std::clamp(p.pitch, 0.01f, 4.0f));
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    SetPosition(source, p.position);
  }

  // Uploads a clip on its first use and returns the cached buffer after that, or 0 when OpenAL
  // refuses it. An address alone does not identify a clip, so a cached entry counts only while its
  // weak pointer is alive.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) {
      if (!it->second.clip.expired()) return it->second.buffer;
      alDeleteBuffers(1, &it->second.buffer);  // an old clip at a reused address
      buffers_.erase(it);
    }
    const PcmData& pcm = clip->Pcm();
    // Clears any older error, which would otherwise be blamed on this upload.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
    if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
      LogError("audio: clip '{}' could not be uploaded to OpenAL (error 0x{:x})", clip->Path(), err);
      // The buffer may exist even though filling it failed, so it is given back.
      if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers_[clip.get()] = Buffer{clip, buffer};
    return buffer;
  }

  // Prefers a released source over generating a new one. 0 means none could be had, and Play then
  // returns false.
  ALuint TakeSource() {
    if (!free_.empty()) {
      const ALuint s = free_.back();
      free_.pop_back();
      return s;
    }
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;  // the device's voice limit
    return s;
  }
  // Detaching the buffer matters as much as stopping: an idle source that still held it would
  // block its deletion in Tick.
  void Release(ALuint source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    free_.push_back(source);
  }

  ALCdevice* device_;
  ALCcontext* context_;
  VoiceTable<Voice> voices_;
  // Keyed by address for lookup only; the key is not dereferenced, as its clip may be gone.
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::vector<ALuint> free_;
};

}  // namespace

// Opens the default device and makes a context current on it. Each failure undoes the steps before
// it and returns null with the reason in `error`; on success the backend owns both and frees them
// in its destructor.
std::unique_ptr<AudioBackend> MakeOpenAlBackend(std::string* error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    if (error) *error = "no OpenAL output device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (error) *error = "the OpenAL device refused a context";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace dw

// The silent output: each voice is a clock advanced by game time × pitch.
#include <cmath>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_table.h"

namespace dw {
namespace {

class NullBackend final : public AudioBackend {
 public:
  bool IsNull() const override { return true; }
  std::string Name() const override { return "null"; }
  void SetMasterGain(float) override {}

  bool Play(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceParams& params, float now) override {
    voices_.Put(id, Voice{std::move(clip), params, 0.0, now});
    return true;
  }
  void Update(VoiceId id, const VoiceParams& params, float now) override {
    if (Voice* v = Advance(id, now)) v->params = params;  // a new pitch counts from now
  }
  void Stop(VoiceId id) override { voices_.Erase(id); }
  bool IsPlaying(VoiceId id, float now) override { return Advance(id, now) != nullptr; }
  float PlaybackTime(VoiceId id, float now) override {
    const Voice* v = Advance(id, now);
    if (!v) return 0;
    const double length = v->clip->Length();
    return static_cast<float>(v->params.loop ? std::fmod(v->position, length) : v->position);
  }
  int PlayingVoices(float now) override {
    Tick(now);
    return static_cast<int>(voices_.Size());
  }
  void Tick(float now) override {
    voices_.EraseIf([now](VoiceTable<Voice>::Entry& e) { return !Step(e.voice, now); });
  }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    double position = 0;  // seconds into the clip, unwrapped
    float lastTime = 0;
  };
  // Brings the clock up to `now`; false once a one-shot voice has run past its clip.
  static bool Step(Voice& v, float now) {
    if (now > v.lastTime) v.position += static_cast<double>(now - v.lastTime) * v.params.pitch;
    v.lastTime = now;
    return v.params.loop || v.position < v.clip->Length();
  }
  Voice* Advance(VoiceId id, float now) {
    Voice* v = voices_.Find(id);
    if (!v) return nullptr;
    if (Step(*v, now)) return v;
    voices_.Erase(id);
    return nullptr;
  }
  VoiceTable<Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace dw

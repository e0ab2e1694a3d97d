/*
 * Runs audio sources and listeners in a scene on the device opened by Init(true), where voices
 * advance with dw::Time, so lengths and loop positions can be checked to within a frame. The
 * fixture builds objects with generated clips, steps the scene and gathers log lines that are not
 * Info, and the tests read back gain, playback time and the device's voice count. Clock and device
 * are static state, so set-up resets time before it opens the device. The last fixture adds
 * component registration and a content root, to create sources from JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "support/frame_stepper.h"

namespace {

using dw::AudioDevice;
using dw::AudioListener;
using dw::AudioSource;
using dw::Vec3;

// One frame of game time. It doubles as a tolerance, because a source that ends between two steps
// is seen to stop at the later one.
constexpr float kDt = 1.0f / 60.0f;

// Builds a mono clip of constant samples; the tests here care about its length, not its sound. At
// 22050 Hz, 0.5 s becomes 11025 samples.
std::shared_ptr<const dw::AudioClip> Tone(float seconds) {
  dw::PcmData pcm;
  pcm.sampleRate = 22050;
  pcm.channels = 1;
  pcm.samples.assign(static_cast<size_t>(seconds * 22050), 1000);
  return std::make_shared<const dw::AudioClip>("test/tone", std::move(pcm));
}

// Gives each test a clock reset to its start, a scene and a record of logged problems, so a test
// can demand a warning or demand that there was none.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dw::Time::Reset();
    AudioDevice::Init(true);
    // Installed after Init, so whatever opening the device logs is not counted as a problem. The
    // lambda captures this, which is why TearDown must put the previous sink back before the
    // fixture is destroyed.
    previousSink_ = dw::SetLogSink([this](dw::LogLevel level, std::string_view text) {
      if (level != dw::LogLevel::Info) problems_.emplace_back(text);
    });
  }
  void TearDown() override { dw::SetLogSink(previousSink_); }

  AudioListener* AddListener(const char* name, Vec3 at = {0, 0, 0}) {
    dw::SceneObject* o = scene_.CreateObject(name);
    o->GetTransform().SetPosition(at);
    return o->AddComponent<AudioListener>();
  }
  AudioSource* AddSource(const char* name, float seconds, Vec3 at = {0, 0, 0}) {
    dw::SceneObject* o = scene_.CreateObject(name);
    o->GetTransform().SetPosition(at);
    auto* s = o->AddComponent<AudioSource>();
    // Set after AddComponent, so play-on-awake finds no clip and the source stays quiet until the
    // test calls Play.
    s->clip = Tone(seconds);
    return s;
  }
  // Seconds of game time until the source stops (at frame granularity), or -1.
  float PlayedFor(AudioSource* s, float limit) {
    // Measured from this call and not from Play, so a source already under way reports what it has
    // left. The stop is noticed after a step, hence a result that may run up to a frame long.
    const float start = dw::Time::time;
    while (dw::Time::time - start < limit) {
      dwtest::StepFrame(scene_, kDt);
      if (!s->IsPlaying()) return dw::Time::time - start;
    }
    return -1;
  }

  // Declared first and so destroyed last, after problems_ is gone. Anything logged while its
  // objects go has to reach the restored sink, not the fixture's lambda.
  dw::Scene scene_{"AudioTest"};
  std::vector<std::string> problems_;
  dw::LogSink previousSink_;
};

TEST_F(AudioSourceTest, NullDeviceIsChosenHeadless) {
  EXPECT_FALSE(AudioDevice::Init(true));
  EXPECT_TRUE(AudioDevice::IsNull());
}

TEST_F(AudioSourceTest, PlaysForTheClipLengthScaledByPitch) {
  AddListener("ears");
  struct Case {
    float pitch, clipSeconds, expected;
  };
  // The expected time is clip length over pitch: 0.5 / 2 = 0.25 and 0.3 / 0.5 = 0.6. Earlier
  // sources stay in the scene but have ended, so the voice count can be checked against 0 in each
  // pass.
  for (const Case c : {Case{1, 0.5f, 0.5f}, Case{2, 0.5f, 0.25f}, Case{0.5f, 0.3f, 0.6f}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource* s = AddSource("one-shot", c.clipSeconds);
    s->pitch = c.pitch;
    s->Play();
    ASSERT_TRUE(s->IsPlaying());
    const float played = PlayedFor(s, 3);
    EXPECT_NEAR(played, c.expected, kDt + 1e-4f);
    EXPECT_EQ(s->PlaybackTime(), 0);
    EXPECT_EQ(s->AudibleGain(), 0);
    EXPECT_EQ(AudioDevice::PlayingVoices(), 0);
  }
}

// Voices are kept in a flat list that reorders on removal: each id must keep its own clock.
TEST_F(AudioSourceTest, ManyVoicesKeepTheirOwnClocksAsOthersStopOrEnd) {
  dw::VoiceParams loop;
  loop.loop = true;
  // These voices belong to no source and no scene is stepped; the test moves the clock itself by
  // assigning dw::Time::time.
  const dw::VoiceId shortOne = AudioDevice::Play(Tone(0.1f), {});
  const dw::VoiceId longOne = AudioDevice::Play(Tone(5), {});
  const dw::VoiceId looping = AudioDevice::Play(Tone(0.5f), loop);
  dw::VoiceParams fast;
  fast.pitch = 2;
  const dw::VoiceId stopped = AudioDevice::Play(Tone(5), fast);
  ASSERT_EQ(AudioDevice::PlayingVoices(), 4);
  AudioDevice::Stop(stopped);
  AudioDevice::Stop(stopped);  // twice: nothing else goes
  // By now the 0.1 s voice has run out and the stopped one must stay gone, while the 5 s voice
  // still reads 0.3 although its neighbours left the list.
  dw::Time::time = 0.3f;
  AudioDevice::Tick();
  EXPECT_FALSE(AudioDevice::IsPlaying(shortOne));
  EXPECT_FALSE(AudioDevice::IsPlaying(stopped));
  ASSERT_TRUE(AudioDevice::IsPlaying(longOne));
  EXPECT_NEAR(AudioDevice::PlaybackTime(longOne), 0.3f, 1e-4f);
  // A loop reports its place within the clip, 0.7 - 0.5 = 0.2. The long voice and the loop are the
  // two still counted.
  dw::Time::time = 0.7f;
  EXPECT_NEAR(AudioDevice::PlaybackTime(looping), 0.2f, 1e-4f);
  EXPECT_EQ(AudioDevice::PlayingVoices(), 2);
  // A restarted voice is a new id; the old one stays ended.
  const dw::VoiceId again = AudioDevice::Play(Tone(0.1f), {});
  EXPECT_NE(again, shortOne);
  EXPECT_TRUE(AudioDevice::IsPlaying(again));
  EXPECT_FALSE(AudioDevice::IsPlaying(shortOne));
  AudioDevice::Stop(longOne);
  AudioDevice::Stop(looping);
  AudioDevice::Stop(again);
  EXPECT_EQ(AudioDevice::PlayingVoices(), 0);
}

TEST_F(AudioSourceTest, LoopingSourceWrapsUntilStopped) {
  AddListener("ears");
  AudioSource* music = AddSource("music", 0.5f);
  music->loop = true;
  music->Play();
  // On a 0.5 s clip, 1.2 s is two full turns and 0.2 s into the third.
  dwtest::StepSeconds(scene_, 1.2f, kDt);
  ASSERT_TRUE(music->IsPlaying());
  EXPECT_NEAR(music->PlaybackTime(), 0.2f, kDt);
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(AudioDevice::PlayingVoices(), 0);
  music->Play();  // Play restarts from the beginning
  EXPECT_NEAR(music->PlaybackTime(), 0.0f, 1e-6f);
}

TEST_F(AudioSourceTest, PlayRestartsAndNeedsAClipAndAnActiveObject) {
  AddListener("ears");
  AudioSource* s = AddSource("s", 0.5f);
  s->Play();
  dwtest::StepSeconds(scene_, 0.3f, kDt);
  // Played again 0.3 s into a 0.5 s clip, so PlayedFor must then find the full 0.5 s and not the
  // 0.2 s that was left.
  s->Play();
  EXPECT_EQ(AudioDevice::PlayingVoices(), 1);  // the old voice went
  EXPECT_NEAR(PlayedFor(s, 2), 0.5f, kDt + 1e-4f);

  s->clip = nullptr;
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  // The clip is put back first, so the next refusal can come from the inactive object alone. The
  // two refused calls account for the two problems counted below.
  s->clip = Tone(0.5f);
  s->Object().SetActive(false);
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  ASSERT_EQ(problems_.size(), 2u);
  EXPECT_NE(problems_[0].find("'s': Play with no clip"), std::string::npos) << problems_[0];
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingStopsTheVoice) {
  AddListener("ears");
  AudioSource* a = AddSource("a", 2);
  AudioSource* b = AddSource("b", 2);
  a->Play();
  b->Play();
  EXPECT_EQ(AudioDevice::PlayingVoices(), 2);
  a->Object().SetActive(false);
  EXPECT_FALSE(a->IsPlaying());
  // Deactivating had to silence the source at once. For destruction the test runs a frame before
  // counting, so it does not demand that the voice ends inside this call.
  scene_.Destroy(&b->Object());
  dwtest::StepFrame(scene_, kDt);
  EXPECT_EQ(AudioDevice::PlayingVoices(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverTheSourceBecomesActive) {
  AddListener("ears");
  dw::SceneObject* o = scene_.CreateObject("ambience");
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();  // no clip yet: nothing to play, nothing logged
  s->clip = Tone(1);
  EXPECT_FALSE(s->IsPlaying());
  // The test has not touched playOnAwake up to here, so this also pins its default to true.
  o->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  o->SetActive(false);
  // Cleared while the object is inactive, to show that the flag is read again on activation and
  // not just when the component is made.
  s->playOnAwake = false;
  o->SetActive(true);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(problems_.empty());
}

TEST_F(AudioSourceTest, NoEnabledListenerMeansSilentPlayback) {
  AudioSource* s = AddSource("s", 2, {0, 0, 0});
  s->Play();
  EXPECT_TRUE(s->IsPlaying());  // time still runs: it ends when it would have
  EXPECT_EQ(s->AudibleGain(), 0);

  AudioListener* ears = AddListener("ears");
  // A disabled listener counts as no listener, and so does one on an inactive object further down.
  // A frame is stepped after each change before the gain is read.
  ears->SetEnabled(false);
  dwtest::StepFrame(scene_, kDt);
  EXPECT_EQ(s->AudibleGain(), 0);

  ears->SetEnabled(true);
  dwtest::StepFrame(scene_, kDt);
  EXPECT_FLOAT_EQ(s->AudibleGain(), 1);

  ears->Object().SetActive(false);
  dwtest::StepFrame(scene_, kDt);
  EXPECT_EQ(s->AudibleGain(), 0);

  ears->Object().SetActive(true);
  // The listener hears again, so the silence that follows comes from mute, which leaves the voice
  // running.
  s->mute = true;
  dwtest::StepFrame(scene_, kDt);
  EXPECT_EQ(s->AudibleGain(), 0);
  EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioSourceTest, FirstEnabledListenerIsTheOneThatHears) {
  AudioListener* near = AddListener("near", {0, 0, 0});
  AddListener("far", {0, 0, 9});
  AudioSource* s = AddSource("s", 5, {0, 0, 0});
  s->spatialBlend = 1;
  s->rolloff = dw::AudioRolloff::Linear;
  s->minDistance = 1;
  s->maxDistance = 11;
  s->Play();
  EXPECT_EQ(scene_.System<dw::AudioSystem>().ActiveListener(), near);
  EXPECT_FLOAT_EQ(s->AudibleGain(), 1);
  dwtest::StepFrame(scene_, kDt);
  // Hearing passes to the second listener, where the linear curve gives (11 - 9) / (11 - 1) = 0.2.
  near->SetEnabled(false);
  dwtest::StepFrame(scene_, kDt);
  EXPECT_NEAR(s->AudibleGain(), 0.2f, 1e-5f);  // 9 m away on a 1..11 m line
  ASSERT_EQ(problems_.size(), 1u);  // two enabled listeners were reported once
  EXPECT_NE(problems_[0].find("2 audio listeners"), std::string::npos);
}

TEST_F(AudioSourceTest, SourceFollowsItsObjectAsHeardFromTheListener) {
  AudioListener* ears = AddListener("ears");
  ears->GetTransform().SetEulerAngles({0, 90, 0});  // facing +X; +Z is on the left
  AudioSource* s = AddSource("s", 5, {0, 0, 2});
  s->spatialBlend = 1;
  s->rolloff = dw::AudioRolloff::Linear;
  s->minDistance = 1;
  s->maxDistance = 11;
  s->Play();
  const dw::AudioSystem& audio = scene_.System<dw::AudioSystem>();
  // ParamsFor gives the position as the listener sees it: world (0, 0, 2) becomes x = -2, z = 0
  // for ears turned towards +X.
  dw::VoiceParams p = audio.ParamsFor(*s);
  EXPECT_NEAR(p.position.x, -2, 1e-4f);
  EXPECT_NEAR(p.position.z, 0, 1e-4f);

  // Six metres along the facing direction gives (11 - 6) / (11 - 1) = 0.5.
  s->GetTransform().SetPosition({6, 0, 0});
  dwtest::StepFrame(scene_, kDt);
  EXPECT_NEAR(s->AudibleGain(), 0.5f, 1e-5f);
  p = audio.ParamsFor(*s);
  EXPECT_NEAR(p.position.z, 6, 1e-4f);  // straight ahead
  EXPECT_NEAR(p.position.x, 0, 1e-4f);

  // A parent's move carries the source too.
  dw::SceneObject* cart = scene_.CreateObject("cart");
  s->GetTransform().SetParent(&cart->GetTransform());
  // The source stood at x = 6 when it was attached, so moving the parent by 5 puts it at 11.
  cart->GetTransform().SetPosition({5, 0, 0});
  dwtest::StepFrame(scene_, kDt);
  EXPECT_NEAR(s->AudibleGain(), 0.0f, 1e-5f);  // 11 m: the end of the linear range
}

TEST_F(AudioSourceTest, FlatSourcesIgnoreDistanceAndStayCentred) {
  AddListener("ears");
  AudioSource* s = AddSource("music", 5, {40, 0, 0});
  s->volume = 0.6f;
  s->spatialBlend = 0;
  s->Play();
  EXPECT_FLOAT_EQ(s->AudibleGain(), 0.6f);
  EXPECT_EQ(scene_.System<dw::AudioSystem>().ParamsFor(*s).position, Vec3(0, 0, 0));
  // The gain is volume * (1 - blend + blend * distance gain), here 0.6 * (0.5 + 0.0125) = 0.3075.
  // The 1/40 relies on the default rolloff being logarithmic with a minimum distance of 1.
  s->spatialBlend = 0.5f;  // halfway: half the 40 m logarithmic drop (1/40)
  dwtest::StepFrame(scene_, kDt);
  EXPECT_NEAR(s->AudibleGain(), 0.6f * (0.5f + 0.5f / 40), 1e-5f);
}

// Logarithmic gain is min / distance with the distance held within the range: 4 m from a minimum
// of 1 gives 0.25, and 10 m on 2..5 counts as 5, giving 0.4. Linear falls from 1 at the minimum to
// 0 at the maximum.
TEST(DistanceGain, FollowsEachRolloffCurve) {
  struct Case {
    dw::AudioRolloff rolloff;
    float distance, minD, maxD, expected;
  };
  using R = dw::AudioRolloff;
  // With a minimum of 5 and a maximum of 2, the near end wins: 3 m is still at full gain and 6 m
  // is silent. The row of zeros must give 1 and not the result of 0 / 0.
  const Case cases[] = {
      {R::Logarithmic, 0.5f, 1, 500, 1},     {R::Logarithmic, 4, 1, 500, 0.25f},
      {R::Logarithmic, 10, 2, 5, 0.4f},  // no quieter past the far end
      {R::Linear, 1, 1, 11, 1},              {R::Linear, 6, 1, 11, 0.5f},
      {R::Linear, 20, 1, 11, 0},             {R::Linear, 3, 5, 2, 1},  // far end inside the near one
      {R::Linear, 6, 5, 2, 0},               {R::Logarithmic, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "d=" << c.distance << " min=" << c.minD << " max=" << c.maxD);
    EXPECT_NEAR(dw::DistanceGain(c.rolloff, c.distance, c.minD, c.maxD), c.expected, 1e-6f);
  }
}

// Adds what creation from JSON needs: registered component names and a content root for clip
// paths. The base SetUp runs first, so problems logged by these steps are recorded too.
class AudioSourceDataTest : public AudioSourceTest {
 protected:
  void SetUp() override {
    AudioSourceTest::SetUp();
    dw::RegisterAudioComponents();
    dw::Resources::SetContentRoot(DW_CONTENT_DIR);
  }
  void TearDown() override {
    // Cleared so that clips loaded here do not carry over into the next test through the static
    // cache.
    dw::Resources::ClearCache();
    AudioSourceTest::TearDown();
  }
};

TEST_F(AudioSourceDataTest, FieldsFromDataPlayAContentClipOnCreation) {
  AddListener("ears");
  dw::SceneObject* o = scene_.CreateObject("coin sound");
  // The clip arrives with the other fields, so the source must already be playing when this
  // returns, unlike in AddSource. The cast gives null for a missing or different component, which
  // the ASSERT catches.
  auto* s = dynamic_cast<AudioSource*>(dw::AddComponentByName(*o, "AudioSource", nlohmann::json::parse(R"({
      "clip": "Sounds/Standart/coin", "volume": 0.8, "spatialBlend": 1, "rolloff": "linear",
      "minDistance": 2, "maxDistance": 20, "loop": false, "playOnAwake": true})")));
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->clip, nullptr);
  EXPECT_EQ(s->rolloff, dw::AudioRolloff::Linear);
  EXPECT_TRUE(s->IsPlaying());
  // Source and listener are both at the origin, inside the minimum distance of 2, so even a fully
  // spatial source is heard at its plain volume.
  EXPECT_FLOAT_EQ(s->AudibleGain(), 0.8f);
  EXPECT_NEAR(PlayedFor(s, 3), s->clip->Length(), kDt + 1e-4f);
  // The streamed text is evaluated only when the check fails, so problems_[0] is not touched while
  // the list is empty.
  EXPECT_TRUE(problems_.empty()) << problems_[0];
}

TEST_F(AudioSourceDataTest, BadFieldValuesAreReportedByField) {
  dw::SceneObject* o = scene_.CreateObject("bad");
  // What the call returns is left open; the test asks that the first problem names the field and
  // lists the values it accepts.
  dw::AddComponentByName(*o, "AudioSource", nlohmann::json::parse(R"({"rolloff": "cubic"})"));
  ASSERT_FALSE(problems_.empty());
  EXPECT_NE(problems_[0].find("rolloff"), std::string::npos) << problems_[0];
  EXPECT_NE(problems_[0].find("\"logarithmic\" or \"linear\""), std::string::npos) << problems_[0];
}

}  // namespace

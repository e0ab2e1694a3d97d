#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"

namespace {

std::shared_ptr<const dw::AudioClip> Tone(int channels, float seconds) {
  dw::PcmData pcm;
  pcm.sampleRate = 22050;
  pcm.channels = channels;
  pcm.samples.assign(static_cast<size_t>(seconds * 22050) * static_cast<size_t>(channels), 2000);
  return std::make_shared<const dw::AudioClip>("test/tone", std::move(pcm));
}

// Waits (wall clock: OpenAL mixes on its own thread) until the voice ends; false after `limit`.
bool EndsWithin(dw::VoiceId voice, double limit) {
  const auto start = std::chrono::steady_clock::now();
  while (dw::AudioDevice::IsPlaying(voice)) {
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(OpenAlDevice, PlaysMixesAndReclaimsVoices) {
  // OpenAL Soft's silent backend: a real device and mixer with no sound card.
  setenv("ALSOFT_DRIVERS", "null", 1);
  if (!dw::AudioDevice::Init(false)) GTEST_SKIP() << "OpenAL opened no device here";
  EXPECT_FALSE(dw::AudioDevice::IsNull());

  dw::VoiceParams flat;
  dw::VoiceParams placed;
  placed.position = {3, 0, 4};
  placed.gain = 0.5f;
  auto mono = Tone(1, 0.15f);
  const dw::VoiceId a = dw::AudioDevice::Play(mono, flat);
  const dw::VoiceId b = dw::AudioDevice::Play(Tone(2, 0.15f), placed);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_TRUE(dw::AudioDevice::IsPlaying(a));
  EXPECT_EQ(dw::AudioDevice::PlayingVoices(), 2);
  placed.pitch = 1.5f;
  dw::AudioDevice::Update(b, placed);
  EXPECT_TRUE(EndsWithin(a, 3.0));
  EXPECT_TRUE(EndsWithin(b, 3.0));
  dw::AudioDevice::Tick();
  EXPECT_EQ(dw::AudioDevice::PlayingVoices(), 0);

  dw::VoiceParams looping;
  looping.loop = true;
  const dw::VoiceId c = dw::AudioDevice::Play(mono, looping);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(dw::AudioDevice::IsPlaying(c));  // past the clip's end, still going
  dw::AudioDevice::Stop(c);
  EXPECT_FALSE(dw::AudioDevice::IsPlaying(c));
  mono.reset();
  dw::AudioDevice::Tick();  // drops the buffer of the clip nobody holds

  dw::AudioDevice::Shutdown();
  EXPECT_TRUE(dw::AudioDevice::IsNull());
}

}  // namespace

/*
 * Tests WAV decoding on images built in memory, then the game's own sound files. Small writers
 * assemble little-endian fields and chunks into a RIFF image, and Fmt lets a test change one
 * header field while the rest keeps its default. The decoder gets layouts it must read, a round
 * trip through EncodeWav16, and damaged images whose error must name the file and the cause. The
 * fixture at the end loads clips through dw::Resources, whose root and cache are static and so are
 * set and cleared around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/register.h"
#include "engine/audio/wav.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as RIFF wants, whatever the host's own order: 0x1234 goes in as 34 12. Put32
// builds on this by writing its low half first.
void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v));
  Put16(b, static_cast<uint16_t>(v >> 16));
}
// Reads exactly four characters, so a shorter name needs its padding, as in "fmt " with the
// trailing space.
void PutTag(Bytes& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}
// The size field leaves out the pad byte: a body of 5 bytes is written as size 5 but takes up 6,
// which keeps the next chunk at an even offset.
void Chunk(Bytes& b, const char* tag, const Bytes& body) {
  PutTag(b, tag);
  Put32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
}

// The defaults describe 16-bit mono PCM, so a test names just the fields it wants to differ.
struct Fmt {
  uint16_t tag = 1, channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  int blockAlign = -1;  // -1: the right value
  bool extensible = false;
};

// Gives the 16 bytes of a plain header, or 40 in the extensible form.
Bytes FmtBody(const Fmt& f) {
  Bytes b;
  // Zero and up is written as given, which is how a wrong alignment gets into an image. Otherwise
  // it is channels times bytes per sample, so 16-bit stereo gives 2 * 2 = 4.
  const uint16_t align = f.blockAlign >= 0 ? static_cast<uint16_t>(f.blockAlign)
                                           : static_cast<uint16_t>(f.channels * (f.bits / 8));
  // 0xFFFE marks the extensible form; the real format tag then moves into the subformat field
  // below.
  Put16(b, f.extensible ? 0xFFFE : f.tag);
  Put16(b, f.channels);
  Put32(b, f.rate);
  Put32(b, f.rate * align);
  Put16(b, align);
  Put16(b, f.bits);
  if (f.extensible) {
    // The number of bytes that follow in the extension: 2 + 4 + 2 + 14.
    Put16(b, 22);
    Put16(b, f.bits);
    Put32(b, 0);
    Put16(b, f.tag);  // first two bytes of the subformat GUID
    for (int i = 0; i < 14; ++i) b.push_back(0);
  }
  return b;
}

// RIFF image with an optional chunk ahead of "fmt " to prove unknown chunks are skipped.
Bytes Wav(const Fmt& f, const Bytes& data, bool withList = false) {
  Bytes body;
  PutTag(body, "WAVE");
  if (withList) Chunk(body, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'});  // odd size: padded
  Chunk(body, "fmt ", FmtBody(f));
  Chunk(body, "data", data);
  Bytes out;
  PutTag(out, "RIFF");
  // The RIFF size counts from "WAVE" onwards, so it is 8 less than the whole file.
  Put32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

TEST(WavDecode, ReadsEveryPcmLayout) {
  // Reused by the decodes below without being cleared, so a successful decode must replace the
  // earlier samples and not add to them.
  dw::PcmData pcm;
  std::string error;

  // 8-bit is unsigned around 128.
  ASSERT_TRUE(dw::DecodeWav(Wav({.bits = 8}, {0, 128, 255}), "a.wav", pcm, &error)) << error;
  // Each byte becomes (value - 128) * 256, so 255 gives 127 * 256 = 32512 and does not reach
  // 32767.
  EXPECT_EQ(pcm.samples, (std::vector<int16_t>{-32768, 0, 32512}));
  EXPECT_EQ(pcm.channels, 1);

  Bytes stereo;
  for (int16_t s : {int16_t{1000}, int16_t{-1000}, int16_t{32767}, int16_t{-32768}}) Put16(stereo, static_cast<uint16_t>(s));
  ASSERT_TRUE(dw::DecodeWav(Wav({.channels = 2, .rate = 44100}, stereo, true), "b.wav", pcm, &error)) << error;
  EXPECT_EQ(pcm.samples, (std::vector<int16_t>{1000, -1000, 32767, -32768}));
  EXPECT_EQ(pcm.Frames(), 2u);
  EXPECT_EQ(pcm.sampleRate, 44100);

  // The same eight data bytes as above, now read as mono, make four frames in place of two.
  ASSERT_TRUE(dw::DecodeWav(Wav({.extensible = true}, stereo), "c.wav", pcm, &error)) << error;
  EXPECT_EQ(pcm.Frames(), 4u);

  // A trailing odd byte of a 16-bit data chunk is not a sample.
  ASSERT_TRUE(dw::DecodeWav(Wav({}, {1, 0, 2, 0, 9}), "d.wav", pcm, &error)) << error;
  EXPECT_EQ(pcm.samples, (std::vector<int16_t>{1, 2}));
}

TEST(WavDecode, EncodeThenDecodeKeepsEverySample) {
  dw::PcmData in;
  in.sampleRate = 11025;
  in.channels = 2;
  // The values climb from -30000 to 999 * 61 - 30000 = 30939, so they fit in 16 bits and differ
  // from one another; a lost or swapped sample would show.
  for (int i = 0; i < 1000; ++i) in.samples.push_back(static_cast<int16_t>(i * 61 - 30000));
  dw::PcmData out;
  std::string error;
  ASSERT_TRUE(dw::DecodeWav(dw::EncodeWav16(in), "rt.wav", out, &error)) << error;
  EXPECT_EQ(out.samples, in.samples);
  EXPECT_EQ(out.sampleRate, in.sampleRate);
  EXPECT_EQ(out.channels, in.channels);
}

TEST(WavDecode, RejectsDamagedFilesNamingFileAndField) {
  const Bytes good = Wav({}, {1, 0, 2, 0, 3, 0, 4, 0});
  // Takes 3 of the 8 data bytes away while the chunk header still claims 8, which leaves the 5
  // named in the expected message.
  Bytes truncated(good.begin(), good.end() - 3);
  Bytes noData;
  PutTag(noData, "RIFF");
  // The 4 bytes of "WAVE", an 8-byte chunk header and the 16-byte fmt body.
  Put32(noData, 28);
  PutTag(noData, "WAVE");
  Chunk(noData, "fmt ", FmtBody({}));
  Bytes noFmt;
  PutTag(noFmt, "RIFF");
  Put32(noFmt, 16);
  PutTag(noFmt, "WAVE");
  Chunk(noFmt, "data", {0, 0});
  struct Case {
    const char* name;
    Bytes bytes;
    const char* expected;
  };
  // The data bytes suit the header where they can, so that the named field is what gets refused:
  // 12 zero bytes are one whole frame of six 16-bit channels. The alignment of 3 is wrong because
  // 16-bit mono needs 2.
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE"},
      {"garbage", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a RIFF/WAVE"},
      {"truncated data", truncated, "chunk 'data' claims 8 bytes but only 5 remain"},
      {"float samples", Wav({.tag = 3, .bits = 32}, {0, 0, 0, 0}), "field 'formatTag' is 3"},
      {"24-bit", Wav({.bits = 24}, {0, 0, 0}), "field 'bitsPerSample' is 24"},
      {"surround", Wav({.channels = 6}, Bytes(12, 0)), "field 'channels' is 6"},
      {"zero rate", Wav({.rate = 0}, {0, 0}), "field 'sampleRate' is 0"},
      {"bad block align", Wav({.blockAlign = 3}, {0, 0}), "field 'blockAlign' is 3"},
      {"empty data", Wav({}, {}), "holds no samples"},
      {"no data chunk", noData, "no 'data' chunk"},
      {"no fmt chunk", noFmt, "no 'fmt ' chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dw::PcmData pcm;
    pcm.sampleRate = 7;  // must be left alone on failure
    std::string error;
    EXPECT_FALSE(dw::DecodeWav(c.bytes, "Sounds/bad.wav", pcm, &error));
    // The error must open with the name passed to DecodeWav, which is a label here, since the
    // bytes come from memory.
    EXPECT_EQ(error.rfind("Sounds/bad.wav: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(pcm.sampleRate, 7);
  }
}

// One test moves the static content root elsewhere, so SetUp points it back before each test, and
// clearing the cache keeps clips of one root out of the next test.
class GeneratedSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    dw::RegisterAudioComponents();
    dw::Resources::SetContentRoot(DW_CONTENT_DIR);
  }
  void TearDown() override { dw::Resources::ClearCache(); }
};

TEST_F(GeneratedSounds, EveryGameSoundLoadsAsAClipOfSensibleLength) {
  struct Expect {
    const char* path;
    float minSeconds, maxSeconds;
  };
  const Expect sounds[] = {
      {"Sounds/Standart/Steps/step0", 0.1f, 1}, {"Sounds/Standart/Steps/step1", 0.1f, 1},
      {"Sounds/Standart/Steps/step2", 0.1f, 1}, {"Sounds/Standart/Steps/step3", 0.1f, 1},
      {"Sounds/Standart/punch", 0.1f, 1},       {"Sounds/Standart/click", 0.01f, 0.2f},
      {"Sounds/Standart/coin", 0.2f, 1.2f},     {"Sounds/Standart/item", 0.05f, 1},
      {"Sounds/Standart/Door", 0.5f, 2},        {"Sounds/Standart/Weapons/gun-reload", 0.3f, 1.5f},
      {"Sounds/Enemy/step", 0.1f, 1},           {"Sounds/Enemy/stinger", 0.5f, 3},
      {"Sounds/Enemy/breath", 3, 6},            {"Sounds/Ambient/night", 3, 6},
      {"Sounds/Ambient/heartbeat", 3, 6},
  };
  for (const Expect& e : sounds) {
    SCOPED_TRACE(e.path);
    auto clip = dw::Resources::Load<dw::AudioClip>(e.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_GE(clip->Length(), e.minSeconds);
    EXPECT_LE(clip->Length(), e.maxSeconds);
    int peak = 0;
    for (int16_t s : clip->Pcm().samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The peak has to pass about a quarter of full scale and stay below the limit. A sample of
    // -32768 counts as 32768 here, so clipping on either side fails.
    EXPECT_GT(peak, 8000) << "nearly silent";
    EXPECT_LT(peak, 32767) << "clipped";
  }
}

TEST_F(GeneratedSounds, FootstepsDifferFromEachOther) {
  std::vector<std::shared_ptr<const dw::AudioClip>> steps;
  for (int i = 0; i < 4; ++i) steps.push_back(dw::Resources::Load<dw::AudioClip>("Sounds/Standart/Steps/step" + std::to_string(i)));
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      // A sound that failed to load sits in the list as null, so both are checked before they are
      // dereferenced. Starting b at a + 1 compares the six pairs once each.
      ASSERT_TRUE(steps[a] && steps[b]);
      EXPECT_NE(steps[a]->Pcm().samples, steps[b]->Pcm().samples) << "step" << a << " and step" << b;
    }
}

TEST_F(GeneratedSounds, DamagedFileIsReportedByNameAndReadsAsNull) {
  const std::string root = ::testing::TempDir() + "/dw_audio_content";
  std::filesystem::create_directories(root + "/Sounds");
  // The length is passed because the literal holds zero bytes; without it the string would end
  // after "RIFF\x10", at five characters.
  const std::string damaged("RIFF\x10\0\0\0WAVEjunk", 16);  // a chunk header cut short
  std::ofstream(root + "/Sounds/broken.wav", std::ios::binary) << damaged;
  dw::Resources::SetContentRoot(root);
  std::vector<std::string> errors;
  auto previous = dw::SetLogSink([&](dw::LogLevel level, std::string_view text) {
    if (level == dw::LogLevel::Error) errors.emplace_back(text);
  });
  EXPECT_EQ(dw::Resources::Load<dw::AudioClip>("Sounds/broken"), nullptr);
  // Restored before the ASSERT below can leave the test, because the sink writes into the local
  // errors vector.
  dw::SetLogSink(previous);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("Sounds/broken.wav"), std::string::npos) << errors[0];
  std::filesystem::remove_all(root);
}

}  // namespace

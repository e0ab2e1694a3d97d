/*
 * Writes short Ogg Vorbis files with a small encoder and loads them through AudioClip::LoadFile.
 * Whole files must come back with the channels, rate, frame count and loudness that went in. Cut,
 * foreign and missing files must give null and an error that starts with the path. The files live
 * in the test temp directory and are removed at the end of each test.
 */
#include <gtest/gtest.h>

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace {

// Encodes `frames` of a 440 Hz tone into an Ogg Vorbis file (the decoder's fixture).
bool WriteOgg(const std::string& path, int channels, int rate, int frames) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.4f) != 0) return false;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  std::ofstream out(path, std::ios::binary);
  // Pageout yields a page once enough data has gathered, while flush forces out what is waiting.
  // Both return 0 when there is nothing to hand over, which ends the loop.
  auto writePages = [&](bool flush) {
    ogg_page og;
    while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
      out.write(reinterpret_cast<const char*>(og.header), og.header_len);
      out.write(reinterpret_cast<const char*>(og.body), og.body_len);
    }
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushed so that the audio packets start on a page of their own, as Vorbis in Ogg requires.
  writePages(true);
  float** buffer = vorbis_analysis_buffer(&vd, frames);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) buffer[c][i] = 0.5f * std::sin(2 * 3.14159265f * 440 * i / rate);
  vorbis_analysis_wrote(&vd, frames);
  // Writing zero samples marks the end of the stream. It lets the encoder record the true length,
  // so the decoder returns 11025 frames and not a whole number of blocks.
  vorbis_analysis_wrote(&vd, 0);
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    vorbis_analysis(&vb, nullptr);
    // Finished packets come back from the bitrate layer, so they are drained in a loop after each
    // block is added.
    vorbis_bitrate_addblock(&vb);
    ogg_packet op;
    while (vorbis_bitrate_flushpacket(&vd, &op)) {
      ogg_stream_packetin(&os, &op);
      writePages(false);
    }
  }
  writePages(true);
  // Released in reverse order of set-up; vorbis_info goes last because the encoder state refers to
  // it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // A file that could not be opened leaves the stream in a failed state, so the caller's ASSERT
  // stops there.
  return static_cast<bool>(out);
}

TEST(OggDecode, ReadsMonoAndStereoToTheirFullLength) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    const std::string path = ::testing::TempDir() + "/tone" + std::to_string(channels) + ".ogg";
    ASSERT_TRUE(WriteOgg(path, channels, 22050, 11025));
    std::string error;
    auto clip = dw::AudioClip::LoadFile(path, "Sounds/tone", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Channels(), channels);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Frames(), 11025u);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-4f);
    EXPECT_EQ(clip->Path(), "Sounds/tone");
    int peak = 0;
    for (int16_t s : clip->Pcm().samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Half of 32768 is 16384. The margin is wide because Vorbis is lossy and does not keep exact
    // sample values.
    EXPECT_NEAR(peak, 16384, 3000);  // the tone is at half scale
    std::remove(path.c_str());
  }
}

TEST(OggDecode, DamagedOrForeignFilesAreRejectedByName) {
  const std::string good = ::testing::TempDir() + "/whole.ogg";
  ASSERT_TRUE(WriteOgg(good, 1, 22050, 4000));
  std::ifstream in(good, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  const std::string cut = ::testing::TempDir() + "/cut.ogg";
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, 40);  // inside the headers
  const std::string text = ::testing::TempDir() + "/text.ogg";
  // The temporary stream closes at the end of the statement, so the bytes are on disk before
  // LoadFile opens the file.
  std::ofstream(text, std::ios::binary) << "this is not a sound at all";
  for (const std::string& path : {cut, text, ::testing::TempDir() + "/missing.ogg"}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_EQ(dw::AudioClip::LoadFile(path, "Sounds/x", &error), nullptr);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
  }
  for (const std::string& p : {good, cut, text}) std::remove(p.c_str());
}

TEST(AudioClipLoad, UnknownExtensionIsRefused) {
  std::string error;
  EXPECT_EQ(dw::AudioClip::LoadFile("Sounds/a.mp3", "Sounds/a", &error), nullptr);
  EXPECT_NE(error.find("Sounds/a.mp3"), std::string::npos);
}

}  // namespace

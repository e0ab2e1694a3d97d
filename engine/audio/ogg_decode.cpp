/*
 * Decodes an Ogg Vorbis file through vorbisfile, block by block, after checking its channel count
 * and rate. Samples gather in a local PcmData that is moved to `out` only at the end, so a failed
 * read leaves the caller's data as it was.
 */
#include "engine/audio/ogg_decode.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace dw {
namespace {

const char* VorbisError(int code) {
  switch (code) {
    case OV_EREAD: return "read error";
    case OV_ENOTVORBIS: return "not Ogg Vorbis data";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EBADHEADER: return "damaged Vorbis header";
    case OV_EFAULT: return "decoder fault";
    case OV_HOLE: return "gap in the data (damaged page)";
    case OV_EBADLINK: return "damaged stream link";
    case OV_EINVAL: return "invalid stream";
    default: return "unreadable stream";
  }
}

}  // namespace

bool ReadOggFile(const std::string& file, PcmData& out, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = file + ": " + what;
    return false;
  };
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return fail("cannot open");
  OggVorbis_File vf;
  // On success vorbisfile owns the FILE and closes it in ov_clear.
  if (int rc = ov_open_callbacks(f, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT); rc < 0) {
    // A failed open leaves the FILE with the caller, so it is closed by hand here.
    std::fclose(f);
    return fail(std::string("Ogg Vorbis: ") + VorbisError(rc));
  }
  // Created only after a successful open, so every return below clears the decoder and closes the
  // file.
  struct Closer {
    OggVorbis_File* vf;
    ~Closer() { ov_clear(vf); }
  } closer{&vf};

  const vorbis_info* info = ov_info(&vf, -1);
  if (!info) return fail("Ogg Vorbis: no stream information");
  if (info->channels != 1 && info->channels != 2)
    return fail("field 'channels' is " + std::to_string(info->channels) + ", expected 1 or 2");
  if (info->rate < 1 || info->rate > 384000) return fail("field 'sampleRate' is " + std::to_string(info->rate));

  PcmData pcm;
  pcm.sampleRate = static_cast<int>(info->rate);
  pcm.channels = info->channels;
  // The total only sizes the reservation. An unknown length comes back negative, and the vector
  // then grows as it goes.
  if (const ogg_int64_t total = ov_pcm_total(&vf, -1); total > 0)
    pcm.samples.reserve(static_cast<size_t>(total) * static_cast<size_t>(info->channels));
  char buffer[16384];
  int section = 0;
  for (;;) {
    // Little-endian, 16-bit, signed.
    const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == 0) break;
    // A gap in the data is also a negative code, so it fails the whole file instead of being
    // skipped.
    if (got < 0) return fail(std::string("Ogg Vorbis: ") + VorbisError(static_cast<int>(got)));
    // Each chained stream has its own format, but PcmData holds a single rate and channel count.
    const vorbis_info* now = ov_info(&vf, section);
    if (!now || now->channels != pcm.channels || now->rate != info->rate)
      return fail("chained streams change the channel count or rate");
    // `got` counts bytes over all channels: 4096 bytes are 2048 samples, or 1024 stereo frames.
    const size_t n = static_cast<size_t>(got) / 2;
    const size_t at = pcm.samples.size();
    pcm.samples.resize(at + n);
    for (size_t i = 0; i < n; ++i) {
      // Unsigned bytes keep a negative char from spreading its sign over the high half: 0x80 then
      // 0xFF gives 0xFF80, which is -128.
      const auto lo = static_cast<uint8_t>(buffer[2 * i]), hi = static_cast<uint8_t>(buffer[2 * i + 1]);
      pcm.samples[at + i] = static_cast<int16_t>(lo | (hi << 8));
    }
  }
  if (pcm.Frames() == 0) return fail("Ogg Vorbis stream holds no samples");
  out = std::move(pcm);
  return true;
}

}  // namespace dw

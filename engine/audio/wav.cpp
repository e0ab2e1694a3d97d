/*
 * Converts between WAV file images and 16-bit PcmData. Decoding first walks the chunks to find the
 * format and the samples, then checks the format, and converts only after that, so `out` changes
 * on success alone. Encoding writes a fixed 44-byte header and then the samples. Numbers pass
 * through little-endian byte helpers in both directions, so the host's byte order does not matter.
 */
#include "engine/audio/wav.h"

#include <fstream>
#include <iterator>

namespace dw {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 384000;

// Low byte first: 0x44 0xAC reads as 0xAC44, which is 44100. The caller makes sure the bytes
// exist.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  // Each byte is widened before its shift, since a top byte of 0x80 or more would not fit a signed
  // int when shifted by 24.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
bool Tag(const uint8_t* p, const char* tag) {
  return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// The parts of the 'fmt ' chunk that decoding needs; the byte rate at offset 8 is passed over.
struct Format {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

}  // namespace

bool DecodeWav(std::span<const uint8_t> bytes, const std::string& source, PcmData& out, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = source + ": " + what;
    return false;
  };
  if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE"))
    return fail("not a RIFF/WAVE file (header 'RIFF....WAVE' missing)");

  Format fmt;
  bool haveFmt = false;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  // Fewer than 8 bytes cannot hold a chunk header, so such a tail is ignored.
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    const size_t size = U32(chunk + 4);
    const size_t body = pos + 8;
    const std::string name(reinterpret_cast<const char*>(chunk), 4);
    // Comparing with the remaining bytes avoids computing body + size, which could wrap where
    // size_t is 32 bits. The loop condition keeps body within the file, so the subtraction cannot
    // go below zero.
    if (size > bytes.size() - body) {
      return fail("chunk '" + name + "' claims " + std::to_string(size) + " bytes but only " +
                  std::to_string(bytes.size() - body) + " remain (truncated file)");
    }
    if (name == "fmt ") {
      if (size < 16) return fail("chunk 'fmt ' is " + std::to_string(size) + " bytes, expected at least 16");
      const uint8_t* f = bytes.data() + body;
      fmt.tag = U16(f);
      fmt.channels = U16(f + 2);
      fmt.sampleRate = U32(f + 4);
      fmt.blockAlign = U16(f + 12);
      fmt.bits = U16(f + 14);
      if (fmt.tag == kFormatExtensible) {
        // The subformat GUID starts with the plain format tag.
        if (size < 40) return fail("chunk 'fmt ': extensible format is " + std::to_string(size) + " bytes, expected 40");
        // Replacing the tag lets the PCM check below serve both the plain and the extensible form.
        fmt.tag = U16(f + 24);
      }
      haveFmt = true;
    } else if (name == "data") {
      data = bytes.data() + body;
      dataSize = size;
      // If the samples come before the format, the walk goes on until 'fmt ' turns up.
      if (haveFmt) break;
    }
    // A 5-byte chunk advances by 6. A missing pad byte at the end of the file only puts pos past
    // the end, which ends the loop.
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }

  if (!haveFmt) return fail("no 'fmt ' chunk");
  if (fmt.tag != kFormatPcm)
    return fail("field 'formatTag' is " + std::to_string(fmt.tag) + ", only integer PCM (1) is supported");
  if (fmt.channels != 1 && fmt.channels != 2)
    return fail("field 'channels' is " + std::to_string(fmt.channels) + ", expected 1 or 2");
  if (fmt.bits != 8 && fmt.bits != 16)
    return fail("field 'bitsPerSample' is " + std::to_string(fmt.bits) + ", expected 8 or 16");
  if (fmt.sampleRate < 1 || fmt.sampleRate > static_cast<uint32_t>(kMaxSampleRate))
    return fail("field 'sampleRate' is " + std::to_string(fmt.sampleRate) + ", expected 1.." +
                std::to_string(kMaxSampleRate));
  // 16-bit stereo gives 2 * 2 = 4 bytes per frame. The checks above rule out zero, so the division
  // below is defined.
  const size_t frameBytes = static_cast<size_t>(fmt.channels) * (fmt.bits / 8);
  if (fmt.blockAlign != frameBytes)
    return fail("field 'blockAlign' is " + std::to_string(fmt.blockAlign) + ", expected " + std::to_string(frameBytes));
  if (!data) return fail("no 'data' chunk");
  // The division drops an incomplete last frame: 10 bytes at 4 per frame make 2 frames.
  const size_t frames = dataSize / frameBytes;
  if (frames == 0) return fail("chunk 'data' holds no samples");

  PcmData pcm;
  pcm.sampleRate = static_cast<int>(fmt.sampleRate);
  pcm.channels = fmt.channels;
  pcm.samples.resize(frames * fmt.channels);
  // 8-bit samples are centred on 128 and are scaled to the 16-bit range: 0 becomes -32768, 128
  // becomes 0 and 255 becomes 32512.
  if (fmt.bits == 8) {
    for (size_t i = 0; i < pcm.samples.size(); ++i)
      pcm.samples[i] = static_cast<int16_t>((static_cast<int>(data[i]) - 128) * 256);
  } else {
    for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = static_cast<int16_t>(U16(data + 2 * i));
  }
  out = std::move(pcm);
  return true;
}

bool ReadWavFile(const std::string& file, PcmData& out, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file + ": cannot open";
    return false;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeWav(bytes, file, out, error);
}

std::vector<uint8_t> EncodeWav16(const PcmData& pcm) {
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  const uint16_t channels = static_cast<uint16_t>(pcm.channels);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own 8-byte tag and size, hence 44 - 8 = 36 plus the samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, channels);
  Put32(out, static_cast<uint32_t>(pcm.sampleRate));
  // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
  Put32(out, static_cast<uint32_t>(pcm.sampleRate) * channels * 2);
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  // Two bytes per sample keep this even, so no pad byte has to follow.
  Put32(out, dataBytes);
  for (int16_t s : pcm.samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace dw

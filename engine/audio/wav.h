#pragma once
// RIFF/WAVE with integer PCM: 8-bit (unsigned) or 16-bit (signed little-endian), mono or stereo.
// Chunks other than "fmt " and "data" are skipped; WAVE_FORMAT_EXTENSIBLE is read when its
// subformat is PCM.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/pcm.h"

namespace dw {

// Decodes a whole file image. On failure returns false and `error` says what is wrong, starting
// with `source` (the file name) and naming the chunk or field.
bool DecodeWav(std::span<const uint8_t> bytes, const std::string& source, PcmData& out, std::string* error);
bool ReadWavFile(const std::string& file, PcmData& out, std::string* error);

// 16-bit PCM file image of `pcm` (what the sound generator writes).
[[nodiscard]] std::vector<uint8_t> EncodeWav16(const PcmData& pcm);

}  // namespace dw

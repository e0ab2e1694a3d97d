#pragma once
// Ogg Vorbis files decoded whole into 16-bit PCM (vorbisfile, kept out of every header).
#include <string>

#include "engine/audio/pcm.h"

namespace dw {

// Mono or stereo streams only. On failure returns false with `error` naming the file.
bool ReadOggFile(const std::string& file, PcmData& out, std::string* error);

}  // namespace dw

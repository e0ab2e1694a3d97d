/*
 * Picks the decoder by the file's ending, which is case-sensitive, and wraps the samples in a
 * shared immutable clip; an unknown ending gives the same null result as a failed decode.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/ogg_decode.h"
#include "engine/audio/wav.h"

namespace dw {

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::string& file, const std::string& path,
                                                     std::string* error) {
  PcmData pcm;
  bool ok = false;
  if (file.ends_with(".wav")) {
    ok = ReadWavFile(file, pcm, error);
  } else if (file.ends_with(".ogg")) {
    ok = ReadOggFile(file, pcm, error);
  } else if (error) {
    *error = file + ": not a sound file (expected .wav or .ogg)";
  }
  if (!ok) return nullptr;
  return std::make_shared<const AudioClip>(path, std::move(pcm));
}

}  // namespace dw

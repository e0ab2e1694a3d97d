#pragma once
// A sound loaded whole into memory: "Sounds/Standart/click" names content/Sounds/Standart/click.wav
// (or .ogg). Immutable once loaded; shared by every source that plays it.
#include <memory>
#include <string>

#include "engine/audio/pcm.h"

namespace dw {

class AudioClip {
 public:
  static constexpr const char* kResourceKind = "audioclip";

  AudioClip(std::string path, PcmData pcm) : path_(std::move(path)), pcm_(std::move(pcm)) {}

  [[nodiscard]] const std::string& Path() const { return path_; }
  [[nodiscard]] int SampleRate() const { return pcm_.sampleRate; }
  [[nodiscard]] int Channels() const { return pcm_.channels; }
  [[nodiscard]] size_t Frames() const { return pcm_.Frames(); }
  [[nodiscard]] float Length() const { return pcm_.Seconds(); }  // seconds at pitch 1
  [[nodiscard]] const PcmData& Pcm() const { return pcm_; }

  // Reads a .wav or .ogg file; nullptr with `error` naming the file and what is wrong.
  static std::shared_ptr<const AudioClip> LoadFile(const std::string& file, const std::string& path,
                                                   std::string* error);

 private:
  std::string path_;
  PcmData pcm_;
};

}  // namespace dw

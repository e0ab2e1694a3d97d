#pragma once
// Decoded sound: 16-bit signed samples, interleaved by channel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dw {

struct PcmData {
  int sampleRate = 0;  // frames per second [Limit: 1..384000]
  int channels = 0;    // 1 mono, 2 stereo (left, right)
  std::vector<int16_t> samples;

  [[nodiscard]] size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  [[nodiscard]] float Seconds() const {
    return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

}  // namespace dw

#pragma once
// A cheap look over an encoded picture's structure, without decoding it: a headless run never
// decodes its textures, so damage must show when the file is loaded. PNG: every chunk's CRC and
// the end chunk; JPEG: the start and end markers. Other formats pass.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace dw {

// "" when nothing looks wrong, else what is ("chunk IDAT fails its checksum").
[[nodiscard]] std::string FindImageDamage(std::span<const std::uint8_t> bytes);

}  // namespace dw

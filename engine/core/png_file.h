#pragma once
// Writes 8-bit RGBA pixels as a PNG file: screenshots, generated textures and icons.
#include <cstdint>
#include <string>
#include <vector>

namespace dw {

// `rgba` holds width * height * 4 bytes, rows top to bottom. False, logged with the path, when
// the size does not add up or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace dw

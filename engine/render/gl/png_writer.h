#pragma once
// Private: PNG files through stb_image_write.
#include <cstdint>
#include <string>
#include <vector>

namespace dw::gl {
// `rgba` rows top to bottom. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
}  // namespace dw::gl

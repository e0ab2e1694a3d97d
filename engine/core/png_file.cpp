/*
 * Checks that the buffer covers the whole image before handing it to stb_image_write, and logs
 * each failure with the path.
 */
#include "engine/core/png_file.h"

#include <stb_image_write.h>

#include "engine/core/log.h"

namespace dw {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // Widened to size_t so large dimensions do not overflow int.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    LogError("png '{}': no image to write ({} x {} pixels, {} bytes)", path, width, height, rgba.size());
    return false;
  }
  if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    LogError("png '{}': cannot write the file", path);
    return false;
  }
  return true;
}

}  // namespace dw

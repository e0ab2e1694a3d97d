/*
 * Recognises a PNG or JPEG by its leading bytes and returns an empty string or the first
 * structural fault met. The PNG path walks the chunks in file order and recomputes each checksum;
 * the JPEG path only searches the tail for the end marker. The one shared state is the CRC table,
 * built on first use.
 */
#include "engine/render/image_check.h"

#include <array>
#include <cstring>

namespace dw {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // Low bit first: a 1 shifted out folds in the reversed CRC-32 polynomial.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
  const auto& table = CrcTable();
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::string PngDamage(std::span<const std::uint8_t> b) {
  std::size_t at = sizeof kPngSignature;
  bool sawData = false;
  // Length, type and CRC take 4 bytes each, so a chunk without data fills exactly 12.
  while (at + 12 <= b.size()) {
    const std::uint32_t length = BigEndian32(&b[at]);
    const std::string type(reinterpret_cast<const char*>(&b[at + 4]), 4);
    // The loop condition keeps this subtraction from wrapping, and a huge length is refused before
    // it serves as an offset.
    if (length > b.size() - at - 12) return "chunk " + type + " runs past the end of the file";
    const std::uint32_t stored = BigEndian32(&b[at + 8 + length]);
    // The checksum covers type and data but not the length field.
    if (Crc(&b[at + 4], length + 4) != stored) return "chunk " + type + " fails its checksum";
    if (type == "IDAT") sawData = true;
    if (type == "IEND") return sawData ? "" : "no image data";
    // A first chunk at offset 8 with 13 data bytes puts the next one at 33.
    at += 12 + static_cast<std::size_t>(length);
  }
  return "cut short (no end chunk)";
}

std::string JpegDamage(std::span<const std::uint8_t> b) {
  // Trailing padding after the end marker is common; look for it near the end only.
  const std::size_t from = b.size() > 64 ? b.size() - 64 : 2;
  for (std::size_t i = b.size() - 1; i > from; --i)
    if (b[i - 1] == 0xff && b[i] == 0xd9) return "";
  return "cut short (no end marker)";
}

}  // namespace

std::string FindImageDamage(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0)
    return PngDamage(bytes);
  if (bytes.size() >= 4 && bytes[0] == 0xff && bytes[1] == 0xd8) return JpegDamage(bytes);
  return "";
}

}  // namespace dw

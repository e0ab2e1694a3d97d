#pragma once
// Byte-level helpers for tests that write their own glTF files: inline buffers and .glb containers.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dwtest {

inline const std::string kGltfSamples = std::string(DW_TEST_DATA_DIR) + "/gltf/";  // the glTF test files

inline std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t n = (bytes[i] << 16) | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8) |
                            (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += k[(n >> 18) & 63];
    out += k[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? k[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? k[n & 63] : '=';
  }
  return out;
}

inline std::string DataUri(const std::vector<std::uint8_t>& bytes) {
  return "data:application/octet-stream;base64," + Base64(bytes);
}

// Appends `values` to `buf` (padded to 4 bytes) and returns where they start.
template <class T>
size_t Append(std::vector<std::uint8_t>& buf, const std::vector<T>& values) {
  const size_t offset = buf.size();
  buf.resize(offset + values.size() * sizeof(T));
  std::memcpy(buf.data() + offset, values.data(), values.size() * sizeof(T));
  while (buf.size() % 4) buf.push_back(0);
  return offset;
}

// A binary glTF: header, JSON chunk, BIN chunk (each padded to 4 bytes).
inline std::string Glb(std::string json, std::vector<std::uint8_t> bin) {
  while (json.size() % 4) json += ' ';
  while (bin.size() % 4) bin.push_back(0);
  std::string out;
  const auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  u32(0x46546C67);  // "glTF"
  u32(2);
  u32(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
  u32(static_cast<std::uint32_t>(json.size()));
  u32(0x4E4F534A);  // "JSON"
  out += json;
  u32(static_cast<std::uint32_t>(bin.size()));
  u32(0x004E4942);  // "BIN"
  out.append(reinterpret_cast<const char*>(bin.data()), bin.size());
  return out;
}

}  // namespace dwtest

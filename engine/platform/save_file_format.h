#pragma once
// The save file layout and its codec, without any file I/O (the store, the tool, the fuzz
// targets and the benchmarks share it).
//
//   offset  size  field
//   0       4     magic "DWSV"
//   4       4     format version, little-endian (1)
//   8       16    PBKDF2 salt, random per file
//   24      12    AES-GCM nonce, fresh on every write
//   36      n     ciphertext of the JSON payload {key: {"t": "int|float|string", "v": value}}
//   36+n    16    GCM tag; bytes 0..35 are authenticated as associated data
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/save_store.h"

namespace dw::savefile {

inline constexpr std::array<unsigned char, 4> kMagic = {'D', 'W', 'S', 'V'};
inline constexpr std::uint32_t kFormatVersion = 1;
inline constexpr std::size_t kSaltSize = 16;
inline constexpr std::size_t kNonceSize = 12;
inline constexpr std::size_t kTagSize = 16;
inline constexpr std::size_t kHeaderSize = 4 + 4 + kSaltSize + kNonceSize;
inline constexpr std::size_t kKeySize = 32;
// About 40 ms on a desktop core; derived once per salt and process (see the key cache).
inline constexpr int kKdfIterations = 100000;
// Larger files are refused unread: a real save is a few kilobytes.
inline constexpr std::size_t kMaxFileSize = 16u << 20;

using Bytes = std::vector<unsigned char>;
using Values = std::map<std::string, SaveValue, std::less<>>;

struct DecodedPayload {
  bool ok = false;
  std::string reason;                // when !ok: why the payload as a whole was refused
  Values values;
  std::vector<std::string> skipped;  // "<key>: <why>" for each entry left out (keys only, never values)
};

struct DecodedFile {
  bool ok = false;
  std::string reason;  // when !ok
  Bytes salt;          // set once the header was read
  Values values;
  std::vector<std::string> skipped;
};

[[nodiscard]] std::string EncodePayload(const Values& values);
[[nodiscard]] DecodedPayload DecodePayload(std::string_view json);

// Strings must be valid UTF-8 to go into the payload.
[[nodiscard]] bool IsStorableString(std::string_view text);

// A fresh random salt; nullopt when the system random source fails.
[[nodiscard]] std::optional<Bytes> NewSalt();

// Uncached PBKDF2-HMAC-SHA256; false when the library refuses (empty salt).
bool DeriveKey(std::string_view password, std::span<const unsigned char> salt, int iterations,
               std::array<unsigned char, kKeySize>& key);

// Derives the key for (password, salt) on a worker thread, so that the EncodeFile or DecodeFile
// that needs it finds it done; one that comes sooner waits for it. No-op when already known.
void DeriveKeyAhead(std::string_view password, std::span<const unsigned char> salt, int iterations = kKdfIterations);

// Encrypts with a fresh nonce under the key for (password, salt), derived once per process.
[[nodiscard]] std::optional<Bytes> EncodeFile(const Values& values, std::span<const unsigned char> salt,
                                              std::string_view password, int iterations = kKdfIterations);
// Never throws; any damage gives ok = false and a reason.
[[nodiscard]] DecodedFile DecodeFile(std::span<const unsigned char> bytes, std::string_view password,
                                     int iterations = kKdfIterations);

}  // namespace dw::savefile

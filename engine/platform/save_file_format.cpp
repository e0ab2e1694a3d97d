/*
 * Turns a map of save values into an encrypted file image and back, all in memory. Encoding goes
 * from values to JSON text to AES-256-GCM under a key derived from password and salt; decoding
 * checks size, magic and version, derives the key, verifies the tag and only then parses the JSON.
 * Both directions take their key from one process-wide cache, which can be filled early on a
 * worker thread. Damage to the file as a whole refuses it, while a single bad JSON entry is left
 * out and reported.
 */
#include "engine/platform/save_file_format.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace dw::savefile {
namespace {

using Json = nlohmann::json;
using Key = std::array<unsigned char, kKeySize>;

// Derived keys by (password, salt, iterations). A process sees one or two salts; the bound keeps
// a stream of foreign files (the fuzzer, the tool on many folders) from growing it.
class KeyCache {
 public:
  // The library's own clean-up at exit is registered here, before this cache's: it then runs
  // after the workers are joined.
  KeyCache() { OPENSSL_init_crypto(0, nullptr); }
  // Joined while mutex_ and entries_ still exist, because the workers call Get on this object.
  // Destroying a thread that is still joinable would end the process through std::terminate.
  ~KeyCache() {
    for (std::thread& t : workers_) t.join();
  }

  void GetAhead(std::string_view password, std::span<const unsigned char> salt, int iterations) {
    std::lock_guard lock(workersMutex_);
    // The worker gets its own copies of password and salt, since the caller's views may be gone by
    // the time it runs. If the key is already cached, the thread just finds it in Get and ends.
    workers_.emplace_back([this, password = std::string(password), salt = Bytes(salt.begin(), salt.end()), iterations] {
      (void)Get(password, salt, iterations);
    });
  }

  // Entries are kept with the most recently used first. The key is returned by value, so a later
  // eviction cannot pull it away from the caller.
  std::optional<Key> Get(std::string_view password, std::span<const unsigned char> salt, int iterations) {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < entries_.size(); ++i) {
      Entry& e = entries_[i];
      if (e.iterations == iterations && e.password == password &&
          std::equal(e.salt.begin(), e.salt.end(), salt.begin(), salt.end())) {
        // Moves the hit to the front and shifts the ones before it back by one. For A, B, C and a
        // hit on C (i = 2) the order becomes C, A, B.
        std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(i),
                    entries_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return entries_.front().key;
      }
    }
    Entry fresh{std::string(password), Bytes(salt.begin(), salt.end()), iterations, {}};
    // A failed derivation is not stored, so the next call tries again.
    if (!DeriveKey(password, salt, iterations, fresh.key)) return std::nullopt;
    // The last entry is the least recently used. A ninth key pushes it out, and its key bytes are
    // wiped before the memory is released.
    if (entries_.size() == kCapacity) {
      OPENSSL_cleanse(entries_.back().key.data(), kKeySize);
      entries_.pop_back();
    }
    entries_.insert(entries_.begin(), std::move(fresh));
    return entries_.front().key;
  }

 private:
  struct Entry {
    std::string password;
    Bytes salt;
    int iterations = 0;
    Key key{};
  };
  static constexpr size_t kCapacity = 8;
  std::mutex mutex_;  // held through a derivation: a second asker waits rather than derives again
  std::vector<Entry> entries_;
  std::mutex workersMutex_;
  std::vector<std::thread> workers_;  // joined at exit; each ends once its key is derived
};

// Built on first use, which C++ makes thread-safe, so a process that touches no save file pays
// nothing for it.
KeyCache& Keys() {
  static KeyCache cache;
  return cache;
}

struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

// Shifts give the same bytes on every host, whatever its byte order: version 1 is stored as 01 00
// 00 00.
void PutU32(unsigned char* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t GetU32(const unsigned char* in) {
  std::uint32_t v = 0;
  // The cast comes before the shift because a byte is promoted to signed int, and a top byte of
  // 0x80 or more would then run into the sign bit.
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return v;
}

Json EntryJson(const SaveValue& value) {
  Json entry = Json::object();
  entry["t"] = SaveValueTypeName(TypeOf(value));
  // The visit stores the plain number or string, so an int of 5 becomes {"t": "int", "v": 5}. A
  // float is widened to double without loss and comes back as the same float.
  std::visit([&](const auto& v) { entry["v"] = v; }, value);
  return entry;
}

// Reads one {"t", "v"} object; the why-not goes to `why`.
std::optional<SaveValue> EntryValue(const Json& entry, std::string& why) {
  if (!entry.is_object()) {
    why = "entry is not an object";
    return std::nullopt;
  }
  auto t = entry.find("t");
  auto v = entry.find("v");
  if (t == entry.end() || !t->is_string()) {
    why = "field \"t\" missing or not a string";
    return std::nullopt;
  }
  if (v == entry.end()) {
    why = "field \"v\" missing";
    return std::nullopt;
  }
  std::optional<SaveValueType> type = ParseSaveValueType(t->get_ref<const std::string&>());
  if (!type) {
    why = "unknown type in field \"t\"";
    return std::nullopt;
  }
  switch (*type) {
    case SaveValueType::Int:
      // The parser stores numbers without a minus sign as unsigned, so 7 takes the first branch
      // and -7 the second. 3000000000 exceeds INT_MAX, falls out of the branch and is refused.
      if (v->is_number_integer()) {
        // Unsigned values above INT64_MAX read as negative through get<int64_t>; check both kinds.
        if (v->is_number_unsigned()) {
          std::uint64_t u = v->get<std::uint64_t>();
          if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return SaveValue(static_cast<int>(u));
        } else {
          std::int64_t i = v->get<std::int64_t>();
          if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return SaveValue(static_cast<int>(i));
        }
      }
      why = "field \"v\" is not a 32-bit integer";
      return std::nullopt;
    case SaveValueType::Float:
      // Whole numbers pass as well, so a "v" of 2 gives 2.0. The range is tested while still a
      // double, because converting a value such as 1e39 to float is undefined.
      if (v->is_number()) {
        double d = v->get<double>();
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
          return SaveValue(static_cast<float>(d));
      }
      why = "field \"v\" is not a finite float";
      return std::nullopt;
    case SaveValueType::String:
      if (v->is_string()) return SaveValue(v->get<std::string>());
      why = "field \"v\" is not a string";
      return std::nullopt;
  }
  why = "unknown type";
  return std::nullopt;
}

}  // namespace

std::string EncodePayload(const Values& values) {
  Json root = Json::object();
  for (const auto& [key, value] : values) root[key] = EntryJson(value);
  // Strings were checked on the way in (IsStorableString); replace is a last resort, never a throw.
  return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

DecodedPayload DecodePayload(std::string_view json) {
  DecodedPayload out;
  // The last argument turns exceptions off, so broken text comes back as a discarded value to be
  // tested here.
  Json root = Json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded()) {
    out.reason = "payload is not valid JSON";
    return out;
  }
  if (!root.is_object()) {
    out.reason = "payload is not a JSON object";
    return out;
  }
  // Each entry stands on its own: one that cannot be read goes to skipped with its reason and the
  // rest still load. An empty object is a valid payload with no values.
  for (auto it = root.begin(); it != root.end(); ++it) {
    std::string why;
    std::optional<SaveValue> value = EntryValue(it.value(), why);
    if (value)
      out.values.emplace(it.key(), std::move(*value));
    else
      out.skipped.push_back(it.key() + ": " + why);
  }
  out.ok = true;
  return out;
}

bool IsStorableString(std::string_view text) {
  // The trial dump is the check itself: with its default strict handler the library throws on
  // invalid UTF-8.
  try {
    (void)Json(std::string(text)).dump();
    return true;
  } catch (const Json::exception&) {
    return false;
  }
}

std::optional<Bytes> NewSalt() {
  Bytes salt(kSaltSize);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return std::nullopt;
  return salt;
}

bool DeriveKey(std::string_view password, std::span<const unsigned char> salt, int iterations, Key& key) {
  // Guards the library call against an empty salt and an iteration count below 1. The key must not
  // be used after a false result.
  if (salt.empty() || iterations < 1) return false;
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                           static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(key.size()),
                           key.data()) == 1;
}

void DeriveKeyAhead(std::string_view password, std::span<const unsigned char> salt, int iterations) {
  Keys().GetAhead(password, salt, iterations);
}

std::optional<Bytes> EncodeFile(const Values& values, std::span<const unsigned char> salt, std::string_view password,
                                int iterations) {
  // The header has a fixed 16-byte slot for the salt. A longer one would be copied over the nonce
  // and beyond.
  if (salt.size() != kSaltSize) return std::nullopt;
  std::optional<Key> key = Keys().Get(password, salt, iterations);
  if (!key) return std::nullopt;
  const std::string plain = EncodePayload(values);
  if (plain.size() > kMaxFileSize) return std::nullopt;

  // GCM ciphertext is as long as its plaintext, so the final size is known up front: a payload of
  // 100 bytes gives 36 + 100 + 16 = 152.
  Bytes out(kHeaderSize + plain.size() + kTagSize);
  std::copy(kMagic.begin(), kMagic.end(), out.begin());
  PutU32(out.data() + 4, kFormatVersion);
  std::copy(salt.begin(), salt.end(), out.begin() + 8);
  unsigned char* nonce = out.data() + 8 + kSaltSize;
  // The salt, and with it the key, stays the same from write to write, so the nonce has to be new
  // each time. Repeating one under the same key breaks GCM's secrecy and its tag.
  if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return std::nullopt;

  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  int total = 0;
  // The order matters: the cipher is chosen first, then the nonce length, then key and nonce are
  // set. The update with a null output feeds the header in as associated data, which has to come
  // before the payload. The chain stops at the first failing step and leaves ok false.
  bool ok =
      ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key->data(), nonce) == 1 &&
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, out.data(), static_cast<int>(kHeaderSize)) == 1 &&
      EVP_EncryptUpdate(ctx.get(), out.data() + kHeaderSize, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) == 1;
  total = len;
  ok = ok && EVP_EncryptFinal_ex(ctx.get(), out.data() + kHeaderSize + total, &len) == 1;
  total += len;
  // The tag exists only after the final step, so it is fetched last and placed right behind the
  // ciphertext.
  ok = ok && static_cast<size_t>(total) == plain.size() &&
       EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                           out.data() + kHeaderSize + plain.size()) == 1;
  if (!ok) return std::nullopt;
  return out;
}

DecodedFile DecodeFile(std::span<const unsigned char> bytes, std::string_view password, int iterations) {
  DecodedFile out;
  // The cheap checks come first, so a foreign or cut-off file is turned away before the slow key
  // derivation.
  if (bytes.size() > kMaxFileSize) {
    out.reason = "too large to be a save file";
    return out;
  }
  // The smallest valid frame is 36 + 16 = 52 bytes. Past this point the fixed header offsets and
  // the tag lie inside the input.
  if (bytes.size() < kHeaderSize + kTagSize) {
    // The length is tested before the magic, since a file under 4 bytes has too little to compare.
    out.reason = bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())
                     ? "not a save file (truncated or bad magic)"
                     : "truncated";
    return out;
  }
  if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    out.reason = "not a save file (bad magic)";
    return out;
  }
  if (std::uint32_t version = GetU32(bytes.data() + 4); version != kFormatVersion) {
    out.reason = "unsupported format version " + std::to_string(version);
    return out;
  }
  // Filled before decryption, so the caller gets the salt even when a later step fails.
  out.salt.assign(bytes.begin() + 8, bytes.begin() + 8 + static_cast<std::ptrdiff_t>(kSaltSize));
  std::optional<Key> key = Keys().Get(password, out.salt, iterations);
  if (!key) {
    out.reason = "key derivation failed";
    return out;
  }
  const unsigned char* nonce = bytes.data() + 8 + kSaltSize;
  // Cannot wrap around because of the size check above. A file of exactly 52 bytes gives 0, an
  // empty ciphertext.
  const size_t cipherSize = bytes.size() - kHeaderSize - kTagSize;
  const unsigned char* cipher = bytes.data() + kHeaderSize;
  // GCM_SET_TAG takes a non-const pointer; copy the tag rather than cast.
  std::array<unsigned char, kTagSize> tag{};
  std::copy_n(cipher + cipherSize, kTagSize, tag.begin());

  std::string plain(cipherSize, '\0');
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  int total = 0;
  // Mirrors the steps in EncodeFile, with the same 36 header bytes as associated data. What lands
  // in plain is not yet verified and must not be used before the final step succeeds.
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key->data(), nonce) == 1 &&
            EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes.data(), static_cast<int>(kHeaderSize)) == 1 &&
            EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, cipher,
                              static_cast<int>(cipherSize)) == 1;
  total = len;
  // The expected tag has to be set before the final step, which does the comparison.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1;
  // Final fails when the tag does not match: wrong password, or any changed byte.
  ok = ok && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + total, &len) == 1;
  if (!ok) {
    // GCM hands out plaintext before the tag is checked, so what was decrypted so far is wiped and
    // not returned.
    OPENSSL_cleanse(plain.data(), plain.size());
    out.reason = "authentication failed (damaged, or another password)";
    return out;
  }
  DecodedPayload payload = DecodePayload(plain);
  OPENSSL_cleanse(plain.data(), plain.size());
  // A file can pass authentication and still hold text that is not a JSON object. The payload's
  // own reason is then passed on.
  if (!payload.ok) {
    out.reason = payload.reason;
    return out;
  }
  out.ok = true;
  out.values = std::move(payload.values);
  out.skipped = std::move(payload.skipped);
  return out;
}

}  // namespace dw::savefile

/*
 * Feeds one input to the save reader twice, as a whole file and as a bare payload. The second
 * route reaches the payload parser without needing input that passes authentication.
 */
#include "fuzz/save_file_case.h"

#include <string_view>

#include "engine/platform/save_file_format.h"
#include "fuzz/fuzz_check.h"

namespace dwfuzz {
namespace {

namespace sf = dw::savefile;

constexpr const char* kPassword = "fuzzfuzz";
// The reader's paths do not depend on the cost of the key derivation; keep it cheap.
constexpr int kIterations = 1;

}  // namespace

void SaveFileCase(const std::uint8_t* data, std::size_t size) {
  const std::span<const unsigned char> bytes(data, size);
  sf::DecodedFile file = sf::DecodeFile(bytes, kPassword, kIterations);
  DW_FUZZ_CHECK(file.ok || !file.reason.empty());

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  sf::DecodedPayload payload = sf::DecodePayload(text);
  DW_FUZZ_CHECK(payload.ok || !payload.reason.empty());
  if (!payload.ok) return;

  // A fixed salt keeps the run repeatable for the same input.
  const sf::Bytes salt(sf::kSaltSize, 0x5a);
  std::optional<sf::Bytes> encoded = sf::EncodeFile(payload.values, salt, kPassword, kIterations);
  DW_FUZZ_CHECK(encoded.has_value());
  sf::DecodedFile back = sf::DecodeFile(*encoded, kPassword, kIterations);
  DW_FUZZ_CHECK(back.ok);
  // Values this format wrote itself must all read back, so no entry may be skipped.
  DW_FUZZ_CHECK(back.skipped.empty());
  DW_FUZZ_CHECK(back.values == payload.values);
}

}  // namespace dwfuzz

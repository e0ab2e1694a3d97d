#pragma once
// One input for the save file reader. The bytes are read as a whole file (header checks and
// authentication) and as a decrypted payload; a payload that reads must survive an encrypt and
// decrypt round trip unchanged.
#include <cstddef>
#include <cstdint>

namespace dwfuzz {
void SaveFileCase(const std::uint8_t* data, std::size_t size);
}

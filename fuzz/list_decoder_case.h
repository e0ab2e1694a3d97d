#pragma once
// One input for the saved-list decoder: every list kind decodes it, and whatever decodes must
// encode and decode again to the same entries with nothing left out.
#include <cstddef>
#include <cstdint>

namespace dwfuzz {
void ListDecoderCase(const std::uint8_t* data, std::size_t size);
}

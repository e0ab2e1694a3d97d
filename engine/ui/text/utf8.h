#pragma once
// UTF-8 to code points for the shaper. Malformed bytes become U+FFFD, one per bad byte, so a
// damaged string still lays out and byte offsets stay monotonic.
#include <string>
#include <string_view>
#include <vector>

namespace dw::text {

struct DecodedText {
  std::u32string codepoints;
  std::vector<int> byteOffsets;  // byte offset in the source of each code point, plus one past the end
};

[[nodiscard]] DecodedText DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace dw::text

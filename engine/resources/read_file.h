#pragma once
// Whole-file reads for the loaders: parsing from one contiguous buffer is several times faster
// than through a stream (nlohmann reads streams a character at a time).
#include <string>
#include <string_view>

namespace dw {

// Replaces `out` with the file's bytes; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& file, std::string& out);

// Content JSON nests a few dozen levels; past this, copies and walks of the parsed value would
// recurse deep enough to overflow the stack.
inline constexpr int kMaxJsonDepth = 512;

// True when the JSON text opens more than `maxDepth` arrays and objects inside each other (a
// scan of the text, no parse).
[[nodiscard]] bool JsonNestsDeeperThan(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace dw

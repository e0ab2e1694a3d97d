#pragma once
// Whole-file reads for the loaders: parsing from one contiguous buffer is several times faster
// than through a stream (nlohmann reads streams a character at a time).
#include <string>

namespace dw {

// Replaces `out` with the file's bytes; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& file, std::string& out);

}  // namespace dw

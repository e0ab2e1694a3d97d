/*
 * Reads a file whole into a string and measures the nesting of JSON text before it is parsed.
 */
#include "engine/resources/read_file.h"

#include <cstdio>
#include <memory>

namespace dw {

bool ReadWholeFile(const std::string& file, std::string& out) {
  // Failure to open leaves this empty; a read error returns false with the bytes read so far.
  out.clear();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!f) return false;
  char chunk[64 * 1024];
  if (std::fseek(f.get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(f.get());
    // Only a hint that saves regrowth; without a size the loop still reads everything.
    if (size > 0) out.reserve(static_cast<size_t>(size));
    std::rewind(f.get());
  }
  // Read to the end rather than trusting the size: the file may change while it is read.
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, f.get())) > 0;) out.append(chunk, got);
  return std::ferror(f.get()) == 0;
}

bool JsonNestsDeeperThan(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 2, [{"a":"["}] passes: the quoted bracket is not counted.
      if (++depth > maxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace dw

#pragma once
// One language's texts as a translator edits them, content/Strings/<Language>.json:
//   {"Translate": {"0": "-Hi", ...}, "TranslateTex": {"0": "Price", ...}}
// Keys are ids ("0" to "100", no leading zeros); values are whole UTF-8 strings.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace duskwell {

inline constexpr int kStringTableSize = 128;  // ids 0..127 in both tables
inline constexpr const char* kEmptyString = "empty";  // what an id no fill sets reads

struct StringFile {
  std::map<int, std::string> translate;     // Translate id -> text
  std::map<int, std::string> translateTex;  // TranslateTex id -> text
};

// Full path of a language's file under the current content root.
[[nodiscard]] std::string StringFilePath(const std::string& language);

// The parsed file of `language`, cached per process (keyed by full path). nullptr, after an
// error naming the file, when it is missing or not valid JSON; then nothing of it is used.
// Inside a readable file, a missing table or a bad entry is logged (file and field) and
// skipped while the rest is kept. Failures are not cached: a fixed file is read next time.
[[nodiscard]] std::shared_ptr<const StringFile> LoadStringFile(const std::string& language);

// Parses file text; `fileName` is what error messages name. Never throws.
[[nodiscard]] std::shared_ptr<const StringFile> ParseStringFile(std::string_view text, const std::string& fileName);

// Forgets every cached file (tests; after content changed on disk).
void ClearStringFileCache();

}  // namespace duskwell

#pragma once
// Language keys and how a table is filled: every id starts "empty", the English file fills
// its ids, then an override language's file overwrites the ids it sets.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace duskwell {

enum class StringTable : unsigned char { Translate, TranslateTex };

inline constexpr const char* kBaseLanguage = "English";
// The languages with their own texts; any other key (Dutch, "", ...) reads English.
inline constexpr std::array<std::string_view, 11> kOverrideLanguages = {
    "German", "Russian", "French", "Chinese", "Japanese", "Korean",
    "Spanish", "Turkish", "Arabic", "Portuguese", "Italian"};

[[nodiscard]] bool IsOverrideLanguage(std::string_view key);

// "Chinese", "ChineseSimplified" and "ChineseTraditional" -> "Chinese"; anything else as is.
[[nodiscard]] std::string NormaliseLanguageKey(const std::string& name);

// The player's choice (`chosen`, StaticS::_Language) when set, else the system language;
// `systemName` is asked only when `chosen` is empty.
[[nodiscard]] std::string ResolveLanguage(const std::string& chosen, const std::function<std::string()>& systemName);
// Same, with StaticS::_Language and the platform's system language name.
[[nodiscard]] std::string ResolveLanguage();

// kStringTableSize entries, each "empty".
[[nodiscard]] std::vector<std::string> EmptyStringTable();

// A fresh table for an already resolved key. Missing or broken files were logged; what could
// be read is used, so a broken override leaves English and a missing English leaves "empty".
[[nodiscard]] std::vector<std::string> BuildStringTable(StringTable table, const std::string& languageKey);

}  // namespace duskwell

#pragma once
// The operating system's language as an English name ("German", "ChineseSimplified", ...).
#include <string>
#include <string_view>

namespace dw {

// The override when one is set, else the language of LC_ALL, LC_MESSAGES or LANG (the first
// that is set and not empty). "English" for C, POSIX and no locale; "Unknown" for a language
// outside the table.
[[nodiscard]] std::string SystemLanguageName();

// Maps a locale such as "de_DE.UTF-8", "pt-BR", "zh_Hant_TW" or "sr@latin" to its English name.
[[nodiscard]] std::string LanguageNameFromLocale(std::string_view locale);

// The launcher's --lang. A locale ("de", "fr_FR") is mapped; an English name is kept as given.
// An empty name clears the override.
void SetSystemLanguageOverride(std::string name);

}  // namespace dw

/*
 * Works out one English language name from locale text and lets a caller force it. An override,
 * once set, short-circuits everything; otherwise the first non-empty locale variable of the
 * environment is read on each call. Both ways go through the same mapping: cut off the language
 * code, lowercase it, then look it up in the table. Chinese takes a separate branch, because its
 * name depends on the script or region after the code.
 */
#include "engine/platform/system_language.h"

#include <algorithm>
#include <optional>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace dw {
namespace {

// Empty means no override. Otherwise it holds a finished name, which is returned without being
// mapped again.
std::string g_override;

// ISO 639 codes to English names; several codes can name one language (old and new codes,
// the Norwegian and Serbo-Croatian variants).
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},   {"fo", "Faroese"},
    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},     {"el", "Greek"},
    {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},
    {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},
    {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
    {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"hi", "Hindi"},      {"fa", "Persian"},
    {"ms", "Malay"},      {"fil", "Filipino"},  {"tl", "Filipino"},   {"ga", "Irish"},
};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char may hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Traditional script for Taiwan, Hong Kong, Macau or an explicit Hant; Simplified otherwise.
std::string ChineseName(std::string_view rest) {
  std::string r = Lower(rest);
  for (std::string_view mark : {"hant", "tw", "hk", "mo"}) {
    size_t at = r.find(mark);
    // Whole subtags only: "hant" must not match inside some longer tag.
    while (at != std::string::npos) {
      // For "zh_Hant_TW" the rest is "hant_tw": "hant" is found at 0 and ends at 4 on '_', so both
      // sides pass.
      bool startOk = at == 0 || r[at - 1] == '_' || r[at - 1] == '-';
      size_t end = at + mark.size();
      bool endOk = end == r.size() || r[end] == '_' || r[end] == '-' || r[end] == '.' || r[end] == '@';
      if (startOk && endOk) return "ChineseTraditional";
      at = r.find(mark, at + 1);
    }
  }
  return "ChineseSimplified";
}

std::optional<std::string_view> TableName(std::string_view code) {
  for (const auto& [c, name] : kLanguages)
    if (c == code) return name;
  return std::nullopt;
}

}  // namespace

std::string LanguageNameFromLocale(std::string_view locale) {
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "English";
  // "pt-BR" cuts at 2 and gives "pt". Without a separator, cut is npos and the whole text becomes
  // the code.
  size_t cut = locale.find_first_of("_-.@");
  std::string code = Lower(locale.substr(0, cut));
  std::string_view rest = cut == std::string_view::npos ? std::string_view{} : locale.substr(cut + 1);
  if (code == "zh") return ChineseName(rest);
  if (std::optional<std::string_view> name = TableName(code)) return std::string(*name);
  return "Unknown";
}

std::string SystemLanguageName() {
  if (!g_override.empty()) return g_override;
  // The order is the POSIX precedence: LC_ALL beats LC_MESSAGES, which beats LANG. A variable set
  // to nothing counts as unset.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) return LanguageNameFromLocale(value);
  }
  return "English";
}

void SetSystemLanguageOverride(std::string name) {
  std::string mapped = name.empty() ? std::string{} : LanguageNameFromLocale(name);
  // "German" is not a locale and maps to Unknown; keep such names as given.
  g_override = mapped.empty() || mapped == "Unknown" ? std::move(name) : std::move(mapped);
}

}  // namespace dw

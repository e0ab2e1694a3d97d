/*
 * Settles the language key and builds a text table in layers: placeholders first, then the base
 * language, then an override, each layer replacing only the ids it holds. Every file comes from
 * LoadStringFile, whose result may be null.
 */
#include "game/core/localisation/string_table.h"

#include <algorithm>

#include "game/core/StaticS.h"
#include "game/core/localisation/string_file.h"

#include "engine/platform/system_language.h"

namespace duskwell {

bool IsOverrideLanguage(std::string_view key) {
  return std::find(kOverrideLanguages.begin(), kOverrideLanguages.end(), key) != kOverrideLanguages.end();
}

std::string NormaliseLanguageKey(const std::string& name) {
  // Both variants share one override key, so this has to run before IsOverrideLanguage, which
  // compares names exactly.
  if (name == "ChineseSimplified" || name == "ChineseTraditional") return "Chinese";
  return name;
}

std::string ResolveLanguage(const std::string& chosen, const std::function<std::string()>& systemName) {
  return NormaliseLanguageKey(chosen.empty() ? systemName() : chosen);
}

std::string ResolveLanguage() {
  return ResolveLanguage(StaticS::_Language, [] { return dw::SystemLanguageName(); });
}

std::vector<std::string> EmptyStringTable() { return std::vector<std::string>(kStringTableSize, kEmptyString); }

namespace {

void Apply(const StringFile* file, StringTable table, std::vector<std::string>& out) {
  // A file that failed to load leaves the earlier layers as they are.
  if (!file) return;
  const auto& texts = table == StringTable::Translate ? file->translate : file->translateTex;
  for (const auto& [id, text] : texts) out[static_cast<size_t>(id)] = text;  // ids are range-checked on parse
}

}  // namespace

std::vector<std::string> BuildStringTable(StringTable table, const std::string& languageKey) {
  std::vector<std::string> out = EmptyStringTable();
  // The base goes first so that an id the override lacks still reads English.
  Apply(LoadStringFile(kBaseLanguage).get(), table, out);
  if (IsOverrideLanguage(languageKey)) Apply(LoadStringFile(languageKey).get(), table, out);
  return out;
}

}  // namespace duskwell

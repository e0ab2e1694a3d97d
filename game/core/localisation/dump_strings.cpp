/*
 * Builds both string tables for one language and flattens them to text lines. The tables are fresh
 * local copies from BuildStringTable, which is why the live ones are not touched.
 */
#include "game/core/localisation/dump_strings.h"

#include "game/core/localisation/string_table.h"

namespace duskwell {
namespace {

std::string OneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Keeps each entry on one line: "a", line break, "b" goes from three characters to four.
    if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

void Dump(StringTable table, const char* name, const std::string& key, std::vector<std::string>& lines) {
  const std::vector<std::string> texts = BuildStringTable(table, key);
  for (size_t id = 0; id < texts.size(); ++id)
    lines.push_back(std::string(name) + " " + std::to_string(id) + " " + OneLine(texts[id]));
}

}  // namespace

std::vector<std::string> DumpStringLines(const std::string& language) {
  // Resolved once, so both tables are dumped in the same language.
  const std::string key = language.empty() ? ResolveLanguage() : NormaliseLanguageKey(language);
  std::vector<std::string> lines;
  Dump(StringTable::Translate, "Translate", key, lines);
  Dump(StringTable::TranslateTex, "TranslateTex", key, lines);
  return lines;
}

}  // namespace duskwell

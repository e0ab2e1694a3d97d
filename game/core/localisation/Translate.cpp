#include "game/core/localisation/Translate.h"

namespace duskwell {
namespace {

const std::string& Entry(const std::vector<std::string>& table, int id) {
  static const std::string empty = kEmptyString;
  if (id < 0 || static_cast<size_t>(id) >= table.size()) return empty;
  return table[static_cast<size_t>(id)];
}

}  // namespace

void Translate::_Initialization() {
  if (initialization) return;
  _TranslateLoad();
}

void Translate::_TranslateLoad() {
  _Language = ResolveLanguage();
  _Translate = BuildStringTable(StringTable::Translate, _Language);
  initialization = true;
}

// A read before the start-up step (a scene started directly) fills the table first; a table the
// language window marked for a refill keeps its old language until the refill.
const std::string& Translate::Text(int id) {
  if (_Language.empty()) _Initialization();
  return Entry(_Translate, id);
}

void TranslateTex::_Initialization() {
  if (initialization) return;
  _TranslateTexLoad();
}

void TranslateTex::_TranslateTexLoad() {
  _Language = ResolveLanguage();
  _TranslateTex = BuildStringTable(StringTable::TranslateTex, _Language);
  initialization = true;
}

const std::string& TranslateTex::Text(int id) {
  if (_Language.empty()) _Initialization();
  return Entry(_TranslateTex, id);
}

void ResetLocalisation() {
  Translate::_Translate = EmptyStringTable();
  Translate::initialization = false;
  Translate::_Language.clear();
  TranslateTex::_TranslateTex = EmptyStringTable();
  TranslateTex::initialization = false;
  TranslateTex::_Language.clear();
}

}  // namespace duskwell

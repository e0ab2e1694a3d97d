#pragma once
// The two string tables. Translate: dialogue and story lines (ids 0-9 in use). TranslateTex:
// interface labels and messages (ids 0-113 in use). Both hold kStringTableSize entries; ids no
// fill sets read "empty". Filled once per process by the start-up component; the language
// window clears both `initialization` flags and reloads the main menu to refill them.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "game/core/localisation/string_file.h"
#include "game/core/localisation/string_table.h"

namespace duskwell {

class Translate : public dw::Component {
 public:
  static inline std::vector<std::string> _Translate = EmptyStringTable();
  static inline bool initialization = false;  // true while _Translate holds a complete fill
  static inline std::string _Language;        // key of the last fill; "" before the first

  // Fills the table unless it is already filled.
  static void _Initialization();
  // Resolves the language and refills the table (sets `initialization`).
  static void _TranslateLoad();
  // Entry at `id`, filling the table first if it was never filled; "empty" for an id outside the table.
  [[nodiscard]] static const std::string& Text(int id);
};

class TranslateTex : public dw::Component {
 public:
  static inline std::vector<std::string> _TranslateTex = EmptyStringTable();
  static inline bool initialization = false;
  static inline std::string _Language;

  static void _Initialization();
  static void _TranslateTexLoad();
  [[nodiscard]] static const std::string& Text(int id);
};

// Both tables back to "empty", flags cleared, languages "" (tests; the state of a new process).
void ResetLocalisation();

}  // namespace duskwell

/*
 * Writes translated text into scene labels as their components start. Both classes go through
 * ApplyLabel and differ only in the table they read. They use the tables directly rather than
 * Text(), so starting a label never triggers a fill.
 */
#include "game/core/localisation/TranslateUI.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/object/scene_object.h"
#include "engine/object/text_target.h"
#include "game/core/localisation/Translate.h"

namespace duskwell {
namespace {

void ApplyLabel(const dw::Component& self, const char* component, int id, const std::vector<std::string>& table,
                const char* tableName) {
  // The sign is tested before the cast, since a negative id would become a huge size_t. An id
  // equal to table.size() is already outside.
  if (id < 0 || static_cast<size_t>(id) >= table.size()) {
    dw::LogError("object \"{}\": {}._IDTranslate = {} is outside {} (0 to {}); label left as is",
                 self.Object().Name(), component, id, tableName, table.size() - 1);
    return;
  }
  for (dw::TextTarget* target : self.Object().GetComponents<dw::TextTarget>())
    target->SetText(table[static_cast<size_t>(id)]);
}

}  // namespace

void TranslateUI::Start() {
  // An unfilled table holds only placeholder entries; returning here keeps the text set in the
  // scene. StaticS normally fills the table first through its lower execution order.
  if (!TranslateTex::initialization) return;
  ApplyLabel(*this, "TranslateUI", _IDTranslate, TranslateTex::_TranslateTex, "TranslateTex");
}

void TranslateUI2::Start() {
  if (!Translate::initialization) return;
  ApplyLabel(*this, "TranslateUI2", _IDTranslate, Translate::_Translate, "Translate");
}

}  // namespace duskwell

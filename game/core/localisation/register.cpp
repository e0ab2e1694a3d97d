/*
 * Makes the localisation components known to the engine's registry by name. The label classes also
 * bind their id member, so it can be set by name for each object; the table classes keep only
 * static data and have no field to bind.
 */
#include "game/core/localisation/register.h"

#include "engine/reflect/registry.h"
#include "game/core/localisation/Translate.h"
#include "game/core/localisation/TranslateUI.h"

namespace duskwell {

void RegisterLocalisationComponents() {
  auto& registry = dw::ComponentRegistry::Get();
  registry.Register<Translate>("Translate");
  registry.Register<TranslateTex>("TranslateTex");
  registry.Register<TranslateUI>("TranslateUI").Field("_IDTranslate", &TranslateUI::_IDTranslate);
  registry.Register<TranslateUI2>("TranslateUI2").Field("_IDTranslate", &TranslateUI2::_IDTranslate);
}

}  // namespace duskwell

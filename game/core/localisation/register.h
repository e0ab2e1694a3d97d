#pragma once
namespace duskwell {
// Registers Translate, TranslateTex, TranslateUI and TranslateUI2 (field "_IDTranslate").
void RegisterLocalisationComponents();
}  // namespace duskwell

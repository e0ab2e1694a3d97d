#include "game/ui/frontend/MainController.h"

#include <string>

#include "engine/input/input.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "engine/ui/text/font.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/player/CanvasControll.h"

namespace duskwell {

const char* FontLanguageFor(const std::string& languageKey) {
  static const std::pair<const char*, const char*> kKeys[] = {
      {"English", "en"}, {"German", "de"},   {"Russian", "ru"},    {"French", "fr"},
      {"Chinese", "zh"}, {"Japanese", "ja"}, {"Korean", "ko"},     {"Spanish", "es"},
      {"Turkish", "tr"}, {"Arabic", "ar"},   {"Portuguese", "pt"}, {"Italian", "it"}};
  for (const auto& [key, code] : kKeys)
    if (languageKey == key) return code;
  return "";
}

void MainController::Start() {
  dw::Input::SetCursorLocked(false);
  dw::Input::SetCursorVisible(true);
  CanvasControll::_showCursorAlways = true;
  // Han glyphs differ between Chinese, Japanese and Korean: draw with the face of the texts.
  dw::Font::SetLanguage(FontLanguageFor(TranslateTex::_Language));
  dw::Instantiate(dw::Resources::Load<dw::Template>(kBackdropTemplate), GetScene());
  StartSequence(ShowMenu());
  dw::Instantiate(dw::Resources::Load<dw::Template>(kFadeTemplate), GetScene());
  if (_soundMissingNotice) {
    _soundMissingNotice = false;
    StaticS::_Message(TranslateTex::Text(kNoSoundTextId), kNoSoundSeconds, "");
  }
}

// The menu held the pointer free; the next scene decides for itself.
void MainController::OnDestroy() { CanvasControll::_showCursorAlways = false; }

dw::Sequence MainController::ShowMenu() {
  co_await dw::Wait(kMenuDelay);
  // A player who has never finished a level is never asked for a rating.
  if (StaticS::_LevelPlayer > 0) dw::Instantiate(dw::Resources::Load<dw::Template>(kRateTemplate), GetScene());
  dw::Instantiate(dw::Resources::Load<dw::Template>(kMenuTemplate), GetScene());
}

}  // namespace duskwell

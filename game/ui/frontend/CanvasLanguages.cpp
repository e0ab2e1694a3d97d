#include "game/ui/frontend/CanvasLanguages.h"

#include "game/core/SceneChange.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/ui/frontend/AdsBridge.h"
#include "game/ui/frontend/FrontendServices.h"

namespace duskwell {

void CanvasLanguages::OnCreate() { FrontendDestroyBanner(); }

void CanvasLanguages::Choose(const char* language) {
  StaticS::_Language = language;
  // The next scene's start-up refills both tables in the new language. The loading screen of
  // this change still reads the old tables.
  TranslateTex::initialization = false;
  Translate::initialization = false;
  _Close();
}

void CanvasLanguages::_Close() {
  PlayClickSound(*this);
  StartSceneChange(*this, "Main", kReloadWait);
}

}  // namespace duskwell

/*
 * Enters the front end's components in the component registry under text names. A field entry ties
 * a name to a data member, and an operation entry ties a name to a method, so that code holding
 * only a component and a string can call it, as CanvasMessageReward does with "_Close". The
 * strings are therefore an interface of their own: renaming a C++ member does not require changing
 * its string, and changing a string breaks whoever still uses the old one.
 */
#include "game/ui/frontend/register.h"

#include "engine/reflect/registry.h"
#include "game/ui/frontend/ButtonOurGames.h"
#include "game/ui/frontend/CanvasLanguages.h"
#include "game/ui/frontend/CanvasMainScene.h"
#include "game/ui/frontend/CanvasRate.h"
#include "game/ui/frontend/MainController.h"
#include "game/ui/frontend/Policy.h"

namespace duskwell {

void RegisterFrontendComponents() {
  auto& r = dw::ComponentRegistry::Get();
  r.Register<Policy>("Policy")
      .Field("_Title", &Policy::_Title)
      .Field("_Desc", &Policy::_Desc)
      .Field("_Link", &Policy::_Link)
      .Field("_PanelAndroid", &Policy::_PanelAndroid)
      .Field("_PanelWebGL", &Policy::_PanelWebGL)
      .Operation("_ClickYes", &Policy::_ClickYes)
      .Operation("_ClickNo", &Policy::_ClickNo)
      .Operation("_LinkToWeb", &Policy::_LinkToWeb);
  // Registered by name alone, since its template paths and delay are constants in the class.
  r.Register<MainController>("MainController");
  // The operation "_Policy" is a method of this menu, separate from the Policy component and from
  // the save key spelled the same way.
  r.Register<CanvasMainScene>("CanvasMainScene")
      .Operation("_Play", &CanvasMainScene::_Play)
      .Operation("_Shop", &CanvasMainScene::_Shop)
      .Operation("_LanguagesVoid", &CanvasMainScene::_LanguagesVoid)
      .Operation("_Youtube", &CanvasMainScene::_Youtube)
      .Operation("_Policy", &CanvasMainScene::_Policy);
  r.Register<CanvasLanguages>("CanvasLanguages")
      .Operation("_Russian", &CanvasLanguages::_Russian)
      .Operation("_English", &CanvasLanguages::_English)
      .Operation("_Turkish", &CanvasLanguages::_Turkish)
      .Operation("_Spanish", &CanvasLanguages::_Spanish)
      .Operation("_Portuguese", &CanvasLanguages::_Portuguese)
      .Operation("_Arabic", &CanvasLanguages::_Arabic)
      .Operation("_German", &CanvasLanguages::_German)
      .Operation("_Japanese", &CanvasLanguages::_Japanese)
      .Operation("_Korean", &CanvasLanguages::_Korean)
      .Operation("_French", &CanvasLanguages::_French)
      .Operation("_Chinese", &CanvasLanguages::_Chinese)
      .Operation("_Italian", &CanvasLanguages::_Italian)
      .Operation("_Close", &CanvasLanguages::_Close);
  // _Rate takes the star number as an int, while the other three operations here take no argument.
  r.Register<CanvasRate>("CanvasRate")
      .Field("_Stars", &CanvasRate::_Stars)
      .Operation("_Rate", &CanvasRate::_Rate)
      .Operation("_ButtonRate", &CanvasRate::_ButtonRate)
      .Operation("_ButtonLater", &CanvasRate::_ButtonLater)
      .Operation("_Close", &CanvasRate::_Close);
  r.Register<ButtonOurGames>("ButtonOurGames").Operation("_Click", &ButtonOurGames::_Click);
  r.Register<SDKLANG>("SDKLANG").Operation("_OpenUrl", &SDKLANG::_OpenUrl);
}

}  // namespace duskwell

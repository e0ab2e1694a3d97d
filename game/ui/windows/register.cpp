/*
 * Enters the window and effect components into the component registry under string names, along
 * with the fields and operations that can be reached by name. Each chained Field or Operation
 * belongs to the Register call before it. The strings are the contract with the content files: the
 * content test loads them after registration and fails on unknown components or fields. A C++
 * member can be renamed while its string stays, but a changed string needs the content changed
 * too.
 */
#include "game/ui/windows/register.h"

#include "engine/reflect/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/ui/windows/CanvasBindings.h"
#include "game/ui/windows/CanvasLifeMinus.h"
#include "game/ui/windows/CanvasSetup.h"
#include "game/ui/windows/SceneResults.h"
#include "game/ui/windows/ScreenFx.h"

namespace duskwell {

void RegisterWindowComponents() {
  auto& r = dw::ComponentRegistry::Get();
  r.Register<CanvasSetup>("CanvasSetup")
      .Field("_SensValue", &CanvasSetup::_SensValue)
      .Field("_Check", &CanvasSetup::_Check)
      .Field("_FirstPersonView", &CanvasSetup::_FirstPersonView)
      .Operation("_SensMinus", &CanvasSetup::_SensMinus)
      .Operation("_SensPlus", &CanvasSetup::_SensPlus)
      .Operation("_ChangeView", &CanvasSetup::_ChangeView)
      .Operation("_MainMenu", &CanvasSetup::_MainMenu)
      .Operation("_Controls", &CanvasSetup::_Controls)
      .Operation("_Close", &CanvasSetup::_Close);
  r.Register<BindingRow>("BindingRow")
      .Field("_Action", &BindingRow::_Action)
      .Field("_KeyText", &BindingRow::_KeyText)
      .Field("_PadText", &BindingRow::_PadText)
      .Operation("_WaitKey", &BindingRow::_WaitKey)
      .Operation("_WaitPad", &BindingRow::_WaitPad);
  r.Register<CanvasBindings>("CanvasBindings")
      .Field("_Prompt", &CanvasBindings::_Prompt)
      .Operation("_ResetDefaults", &CanvasBindings::_ResetDefaults)
      .Operation("_Close", &CanvasBindings::_Close);
  // The string repeats the member's odd capitals; whatever looks it up has to spell it the same
  // way.
  r.Register<SetupIco>("SetupIco").Operation("_CLick", &SetupIco::_CLick);
  r.Register<CanvasLifeMinus>("CanvasLifeMinus")
      .Field("_Heart", &CanvasLifeMinus::_Heart)
      .Field("_HeartDestroy", &CanvasLifeMinus::_HeartDestroy)
      .Field("_ButtonOk", &CanvasLifeMinus::_ButtonOk)
      .Field("_Text", &CanvasLifeMinus::_Text)
      .Operation("_CloseWindow", &CanvasLifeMinus::_CloseWindow);
  r.Register<ControllerSceneWin>("ControllerSceneWin")
      .Field("_Canvas", &ControllerSceneWin::_Canvas)
      .Field("_CoinsValue", &ControllerSceneWin::_CoinsValue)
      .Field("_TimeGameValue", &ControllerSceneWin::_TimeGameValue)
      .Operation("_ClickOk", &ControllerSceneWin::_ClickOk);
  r.Register<ControllerSceneGameOver>("ControllerSceneGameOver")
      .Field("_Canvas", &ControllerSceneGameOver::_Canvas)
      .Operation("_ExitScene", &ControllerSceneGameOver::_ExitScene);
  // The splash's three seconds are private and not registered, so content can't set them.
  r.Register<CanvasBlood>("CanvasBlood").Field("_imageBlood", &CanvasBlood::_imageBlood);
  // Update divides by TimerLeft, so content has to give it a value above zero.
  r.Register<FxBlackWhite>("FxBlackWhite")
      .Field("TimerLeft", &FxBlackWhite::TimerLeft)
      .Field("image", &FxBlackWhite::image);
}

}  // namespace duskwell

/*
 * Runs the two end-of-level scenes. Start frees the pointer, and a timed sequence brings up the
 * result panel after a pause. A win raises the player's level and saves straight away; a game over
 * saves partway through its sequence. Both exits play a click and change to "Main", and OnDestroy
 * drops the shared _showCursorAlways flag that KeepCursorShown raised.
 */
#include "game/ui/windows/SceneResults.h"

#include <algorithm>
#include <string>

#include "engine/core/trace.h"
#include "engine/object/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/FFunc.h"
#include "game/core/LevelResults.h"
#include "game/core/SceneChange.h"
#include "game/core/StaticS.h"
#include "game/core/save/LoadSaveClass.h"
#include "game/core/save/save_limits.h"
#include "game/player/CanvasControll.h"
#include "game/ui/windows/WindowCursor.h"

namespace duskwell {
namespace {
// Shows or hides a result panel; the run trace gets "window show <what>" / "window hide <what>".
void SetPanelShown(const dw::Handle<dw::SceneObject>& panel, bool on, const char* what) {
  if (dw::SceneObject* obj = panel.Get()) obj->SetActive(on);
  // The trace line is written even when the handle is empty, so it records the request and not
  // that a panel changed.
  if (dw::Trace::Enabled()) dw::Trace::Line("window", std::string(on ? "show " : "hide ") + what);
}
}  // namespace

void ControllerSceneWin::Start() {
  KeepCursorShown();
  StartSequence(ShowPanel());
  // The level has to go up before the save or the win isn't stored; at kMaxLevel it stays put.
  StaticS::_LevelPlayer = std::min(StaticS::_LevelPlayer + 1, save_limits::kMaxLevel);
  LoadSaveClass::_SaveData();
  // With 100 coins at the start and 140 now, the text is "+40".
  if (dw::Text* coins = _CoinsValue.Get()) coins->SetText("+" + std::to_string(StaticS::_Money - LevelResults::_StartMoney));
  if (dw::Text* time = _TimeGameValue.Get()) time->SetText(FFunc::__TimeFormatter(LevelResults::_TimeGame, false));
}

dw::Sequence ControllerSceneWin::ShowPanel() {
  SetPanelShown(_Canvas, false, "Win panel");
  co_await dw::Wait(kPanelDelay);
  SetPanelShown(_Canvas, true, "Win panel");
}

void ControllerSceneWin::_ClickOk() {
  PlayClick(GetTransform().Position());
  StartSceneChange(*this, "Main");
}

// Result screens hold the pointer free while they live; the next scene decides for itself.
void ControllerSceneWin::OnDestroy() { CanvasControll::_showCursorAlways = false; }
void ControllerSceneGameOver::OnDestroy() { CanvasControll::_showCursorAlways = false; }

void ControllerSceneGameOver::Start() {
  KeepCursorShown();
  SetPanelShown(_Canvas, false, "GameOver panel");
  StartSequence(SaveThenShow());
}

// The panel shows 2 + 3 = 5 seconds in, the same pause as kPanelDelay on a win.
dw::Sequence ControllerSceneGameOver::SaveThenShow() {
  co_await dw::Wait(kSaveAt);
  LoadSaveClass::_SaveData();
  co_await dw::Wait(kPanelAfterSave);
  SetPanelShown(_Canvas, true, "GameOver panel");
}

void ControllerSceneGameOver::_ExitScene() {
  PlayClick(GetTransform().Position());
  StartSceneChange(*this, "Main");
}

}  // namespace duskwell

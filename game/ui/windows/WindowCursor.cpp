/*
 * Sets the engine's cursor lock and visibility together with two shared flags: the game's pause
 * flag and the controls layer's _showCursorAlways.
 */
#include "game/ui/windows/WindowCursor.h"

#include "engine/input/input.h"
#include "game/core/PrefabS.h"
#include "game/player/CanvasControll.h"
#include "game/core/StaticS.h"

namespace duskwell {

void FreeCursor() {
  dw::Input::SetCursorLocked(false);
  dw::Input::SetCursorVisible(true);
}

// RelockCursor doesn't undo the pause set here.
void HoldWindowOpen() {
  FreeCursor();
  StaticS::_GamePause = true;
}

void RelockCursor(bool endShowAlways) {
  if (StaticS::_Device == "mobile") return;
  if (endShowAlways) CanvasControll::_showCursorAlways = false;
  dw::Input::SetCursorLocked(true);
  dw::Input::SetCursorVisible(false);
}

void KeepCursorShown() {
  FreeCursor();
  CanvasControll::_showCursorAlways = true;
}

// With no live controls layer there is nobody to ask, so the flag is set directly.
void ShowCursorForWindow() {
  if (CanvasControll* controls = CanvasControll::instance.Get()) {
    controls->_showCursor();
    return;
  }
  KeepCursorShown();
}

void PlayClick(const dw::Vec3& position) { PrefabS::LoadAsync("Sounds/Standart/click", position); }

}  // namespace duskwell

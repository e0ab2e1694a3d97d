#include "game/player/CanvasControll.h"

#include "game/core/GameActions.h"

#include "engine/input/input.h"
#include "engine/object/scene_object.h"
#include "engine/ui/graphic.h"
#include "game/core/StaticS.h"

namespace duskwell {
namespace {
bool Desktop() { return actions::KeyboardAndMouse(); }
void LockCursor(bool locked) {
  dw::Input::SetCursorLocked(locked);
  dw::Input::SetCursorVisible(!locked);
}
}  // namespace

void CanvasControll::Start() {
  instance = this;
  if (Desktop()) {
    for (const dw::Handle<dw::Image>& image : _imagesMobile)
      if (dw::Image* i = image.Get()) i->SetEnabled(false);
    // A menu of this scene that started first keeps the pointer it freed.
    if (!_showCursorAlways) LockCursor(true);
  }
  _HideButtonClick();
}

void CanvasControll::Update() {
  // A click that lands while a modal window is up is for the window, not for the view.
  if (Desktop() && dw::Input::GetMouseButtonUp(0) && !_showCursorAlways && !StaticS::_GamePause) LockCursor(true);
}

// Shown again after an intro, a dialogue or a death: play resumes with the view captured.
void CanvasControll::OnEnable() {
  if (Started() && Desktop() && !_showCursorAlways && !StaticS::_GamePause) LockCursor(true);
}

void CanvasControll::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void CanvasControll::_Hide() { Object().SetActive(false); }
void CanvasControll::_Show() { Object().SetActive(true); }

void CanvasControll::_HideJump() {
  if (dw::SceneObject* b = _buttonJump.Get()) b->SetActive(false);
  _stateJump = false;
}

void CanvasControll::_ShowJump() {
  if (dw::SceneObject* b = _buttonJump.Get()) b->SetActive(true);
  _stateJump = true;
}

void CanvasControll::_showCursor() {
  _showCursorAlways = true;
  LockCursor(false);
}

void CanvasControll::_hideCursor() {
  _showCursorAlways = false;
  LockCursor(true);
}

void CanvasControll::_ShowButtonClick() {
  if (dw::SceneObject* b = _helpButtonClick.Get()) b->SetActive(true);
}

void CanvasControll::_HideButtonClick() {
  if (dw::SceneObject* b = _helpButtonClick.Get()) b->SetActive(false);
}

void CanvasControll::_BlockClick3DWorld() {
  _Click3DWorld = false;
  StopSequence(unblock_);
  unblock_ = StartSequence(UnblockLater());
}

dw::Sequence CanvasControll::UnblockLater() {
  co_await dw::Wait{kBlockSeconds};
  _Click3DWorld = true;
}

}  // namespace duskwell

/*
 * Runs the panel that turns automatic shooting on or off, holding the game paused with a free
 * pointer while it is open. Both buttons store their choice and leave through Exit, and OnDestroy
 * restores the pointer.
 */
#include "game/combat/CanvasAutoShoot.h"

#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/player/CanvasControll.h"

namespace duskwell {

namespace {
void Show(const dw::Handle<dw::SceneObject>& o, bool on) {
  if (dw::SceneObject* obj = o.Get()) obj->SetActive(on);
}
}  // namespace

void CanvasAutoShoot::OnCreate() {
  instance = this;
  Show(_ButtonExit, false);
  Show(_ButtonOff, false);
  StartSequence(ShowButtonsLater());
}

// The buttons are hidden in OnCreate and appear after kButtonsAfter, so the panel cannot be
// dismissed by them before that.
dw::Sequence CanvasAutoShoot::ShowButtonsLater() {
  co_await dw::Wait(kButtonsAfter);
  Show(_ButtonExit, true);
  Show(_ButtonOff, true);
}

// Set again on each update, so a change made elsewhere does not last while the panel is open.
void CanvasAutoShoot::Update() {
  dw::Input::SetCursorLocked(false);
  dw::Input::SetCursorVisible(true);
  StaticS::_GamePause = true;
}

void CanvasAutoShoot::_Close() {
  StaticS::_AutoShoot = true;
  Exit();
}

void CanvasAutoShoot::_Disable() {
  StaticS::_AutoShoot = false;
  Exit();
}

void CanvasAutoShoot::Exit() {
  StaticS::_GamePause = false;
  PrefabS::LoadAsync("Sounds/Standart/click", GetTransform().Position());
  Object().SetActive(false);
  dw::Destroy(&Object());
}

// The instance is cleared only if it still points here, so a newer panel keeps its place. On
// mobile the pointer is left as it is.
void CanvasAutoShoot::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
  if (GetScene().TearingDown()) return;  // the next scene sets pause and pointer itself
  StaticS::_GamePause = false;
  if (StaticS::_Device == "mobile") return;
  CanvasControll::_showCursorAlways = false;
  dw::Input::SetCursorLocked(true);
  dw::Input::SetCursorVisible(false);
}

}  // namespace duskwell

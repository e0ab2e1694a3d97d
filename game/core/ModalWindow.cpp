/*
 * Switches the game between play and an open window by writing the engine's cursor state and
 * StaticS::_GamePause. An open window calls HoldModalOpen every frame and ReleaseModal once when
 * it goes. No count of open windows is kept, so one release ends the pause for all of them, until
 * another window's next hold sets it again.
 */
#include "game/core/ModalWindow.h"

#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"

namespace duskwell {

void HoldModalOpen() {
  dw::Input::SetCursorLocked(false);
  dw::Input::SetCursorVisible(true);
  StaticS::_GamePause = true;
}

void ReleaseModal() {
  StaticS::_GamePause = false;
  // The pause is already off by now; on "mobile" the cursor stays as HoldModalOpen left it, free
  // and visible.
  if (StaticS::_Device == "mobile") return;
  dw::Input::SetCursorLocked(true);
  dw::Input::SetCursorVisible(false);
}

void PlayWindowClick(const dw::Component& window) {
  // The load runs as a sequence of the PrefabS pool, so removing the window does not cancel its
  // click. In a scene without a live pool nothing plays.
  PrefabS::LoadAsync("Sounds/Standart/click", window.GetTransform().Position());
}

void RemoveWindow(dw::Component& window) {
  window.Object().SetActive(false);
  window.GetScene().Destroy(&window.Object());
}

}  // namespace duskwell

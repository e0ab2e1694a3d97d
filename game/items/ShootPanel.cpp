#include "game/items/ShootPanel.h"

#include "engine/core/log.h"
#include "engine/object/scene.h"
#include "game/player/PlayerParts.h"

namespace duskwell {

namespace {
ShootPanelHooks& Hooks() {
  static ShootPanelHooks hooks;
  return hooks;
}
}  // namespace

void SetShootPanelHooks(ShootPanelHooks hooks) { Hooks() = std::move(hooks); }

void OpenShootPanel(valueWeapon& held) {
  if (!Hooks().open) {
    dw::LogError("shooting panel: no shooting code registered; the weapon is held without a panel");
    return;
  }
  Hooks().open(held);
}

dw::SceneObject* OpenShootPanelObject(const valueWeapon& held) {
  return Hooks().object ? Hooks().object(held) : nullptr;
}

void CloseShootPanel(valueWeapon& held) {
  dw::SceneObject* panel = OpenShootPanelObject(held);
  if (!panel) return;
  panel->SetActive(false);
  dw::Destroy(panel);
  // Destruction lands at the end of the frame; the reference reads as empty from now on.
  held._weaponCanvas.Reset();
}

}  // namespace duskwell

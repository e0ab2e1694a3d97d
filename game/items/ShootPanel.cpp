#include "game/items/ShootPanel.h"

#include "engine/core/log.h"
#include "engine/object/scene.h"
#include "game/player/PlayerParts.h"

namespace duskwell {

namespace {
ShootPanelOpener& Opener() {
  static ShootPanelOpener opener;
  return opener;
}
}  // namespace

void SetShootPanelOpener(ShootPanelOpener opener) { Opener() = std::move(opener); }

void OpenShootPanel(valueWeapon& held) {
  if (!Opener()) {
    dw::LogError("shooting panel: no shooting code registered; the weapon is held without a panel");
    return;
  }
  Opener()(held);
}

dw::SceneObject* OpenShootPanelObject(const valueWeapon& held) {
  dw::Component* panel = held._weaponCanvas.Get();
  return panel ? &panel->Object() : nullptr;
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

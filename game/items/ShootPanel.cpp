#include "game/items/ShootPanel.h"

#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "game/core/PrefabS.h"
#include "game/player/PlayerParts.h"
#if __has_include("game/combat/CanvasShoot.h")
#include "game/combat/CanvasShoot.h"
#define DW_HAS_CANVAS_SHOOT 1
#endif

namespace duskwell {

static void ForgetPanel(valueWeapon& held);

#ifdef DW_HAS_CANVAS_SHOOT

dw::SceneObject* OpenShootPanelObject(const valueWeapon& held) {
  CanvasShoot* panel = held._weaponCanvas.Get();
  return panel ? &panel->Object() : nullptr;
}

void OpenShootPanel(valueWeapon& held) {
  if (!held._weaponCanvas) {
    if (dw::SceneObject* panel = dw::Instantiate(PrefabS::Load("UI/PanelShoot")))
      held._weaponCanvas = panel->GetComponent<CanvasShoot>();
  }
  if (CanvasShoot* panel = held._weaponCanvas.Get()) panel->_SetAmmoItem();
}

// Destruction lands at the end of the frame; the reference reads as empty from now on.
static void ForgetPanel(valueWeapon& held) { held._weaponCanvas.Reset(); }

#else

// Until the panel has its component, the hand's reference is kept here, per held weapon state.
namespace {
struct PanelRef {
  dw::Handle<valueWeapon> owner;
  dw::Handle<dw::SceneObject> panel;
};
PanelRef& Ref() {
  static PanelRef ref;
  return ref;
}
}  // namespace

dw::SceneObject* OpenShootPanelObject(const valueWeapon& held) {
  PanelRef& ref = Ref();
  return ref.owner.Get() == &held ? ref.panel.Get() : nullptr;
}

void OpenShootPanel(valueWeapon& held) {
  if (OpenShootPanelObject(held)) return;
  Ref() = {&held, dw::Instantiate(PrefabS::Load("UI/PanelShoot"))};
}

static void ForgetPanel(valueWeapon& held) {
  if (Ref().owner.Get() == &held) Ref() = {};
}

#endif

void CloseShootPanel(valueWeapon& held) {
  dw::SceneObject* panel = OpenShootPanelObject(held);
  if (!panel) return;
  panel->SetActive(false);
  dw::Destroy(panel);
  ForgetPanel(held);
}

}  // namespace duskwell

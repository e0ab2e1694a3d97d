#include "game/items/ShootPanel.h"

#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "game/core/PrefabS.h"
#include "game/player/PlayerParts.h"

namespace duskwell {

// The hand's reference to its panel, per held weapon state.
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

void CloseShootPanel(valueWeapon& held) {
  dw::SceneObject* panel = OpenShootPanelObject(held);
  if (!panel) return;
  panel->SetActive(false);
  dw::Destroy(panel);
  if (Ref().owner.Get() == &held) Ref() = {};
}

}  // namespace duskwell

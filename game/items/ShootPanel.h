#pragma once
// The hand's shooting panel ("UI/PanelShoot"). The panel itself belongs to the shooting code one
// layer up, which registers how it is placed and found; items only ask for it.
#include <functional>

#include "engine/object/scene_object.h"

namespace duskwell {

class valueWeapon;

// Places the panel unless one is open, then binds the ammunition and loads the magazine.
using ShootPanelOpener = std::function<void(valueWeapon&)>;
void SetShootPanelOpener(ShootPanelOpener opener);

void OpenShootPanel(valueWeapon& held);
// Deactivates and destroys the open panel; nothing when none is open.
void CloseShootPanel(valueWeapon& held);
// The open panel's object, or nullptr.
dw::SceneObject* OpenShootPanelObject(const valueWeapon& held);

}  // namespace duskwell

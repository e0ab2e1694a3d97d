#pragma once
// The shooting panel of the held weapon ("UI/PanelShoot"), opened and closed from item use.
#include "engine/object/scene_object.h"

namespace duskwell {

class valueWeapon;

// Places the panel unless one is open, then has it bind the ammunition and load the magazine.
void OpenShootPanel(valueWeapon& held);
// Deactivates and destroys the open panel; nothing when none is open.
void CloseShootPanel(valueWeapon& held);
// The open panel's object, or nullptr.
dw::SceneObject* OpenShootPanelObject(const valueWeapon& held);

}  // namespace duskwell

/*
 * Connects the combat components to the rest of the program in two ways. Each type goes into the
 * component registry under a string name, along with the fields and operations that can be reached
 * by name. OpenPanel is then handed over as the callback that opens the shooting panel for a
 * weapon.
 */
#include "game/combat/register.h"

#include "engine/reflect/registry.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"
#include "game/combat/CanvasAutoShoot.h"
#include "game/combat/CanvasShoot.h"
#include "game/combat/Damage.h"
#include "game/combat/FloatingTexts.h"
#include "game/combat/HitEffects.h"
#include "game/combat/ShootingTarget.h"
#include "game/core/PrefabS.h"
#include "game/items/ShootPanel.h"
#include "game/player/PlayerParts.h"

namespace duskwell {

namespace {

// Reuses the weapon's panel if one is open, and otherwise creates it and stores it in the weapon's
// handle. The ammunition is bound in both cases. _SetAmmoItem works on the weapon that
// CanvasShoot::Held returns, not on this argument, so held must already be the live player's
// current weapon.
void OpenPanel(valueWeapon& held) {
  if (!CanvasShoot::Of(held)) {
    if (dw::SceneObject* panel = dw::Instantiate(PrefabS::Load("UI/PanelShoot")))
      held._weaponCanvas = panel->GetComponent<CanvasShoot>();
  }
  if (CanvasShoot* panel = CanvasShoot::Of(held)) panel->_SetAmmoItem();
}

}  // namespace

void RegisterCombatComponents() {
  auto& r = dw::ComponentRegistry::Get();
  r.Register<Damage>("Damage")
      .Field("_TargetObject", &Damage::_TargetObject)
      .Field("_FX", &Damage::_FX)
      .Field("_FXSound", &Damage::_FXSound)
      .Operation("_SetDamage", &Damage::_SetDamage);
  r.Register<CanvasShoot>("CanvasShoot")
      .Field("_countMagazin", &CanvasShoot::_countMagazin)
      .Operation("_Shoot", &CanvasShoot::_Shoot)
      .Operation("_ReloadClick", &CanvasShoot::_ReloadClick)
      .Operation("_SetAmmoItem", &CanvasShoot::_SetAmmoItem)
      .Operation("_OpenAutoShoot", &CanvasShoot::_OpenAutoShoot);
  r.Register<CanvasAutoShoot>("CanvasAutoShoot")
      .Field("_ButtonExit", &CanvasAutoShoot::_ButtonExit)
      .Field("_ButtonOff", &CanvasAutoShoot::_ButtonOff)
      .Operation("_Close", &CanvasAutoShoot::_Close)
      .Operation("_Disable", &CanvasAutoShoot::_Disable);
  r.Register<text3Ddamage>("text3Ddamage")
      .Field("_Text3D", &text3Ddamage::_Text3D)
      .Field("_TimeLife", &text3Ddamage::_TimeLife);
  r.Register<text3Dprice>("text3Dprice").Field("_Text3D", &text3Dprice::_Text3D);
  r.Register<FxBurst>("FxBurst")
      .Field("_TimeLife", &FxBurst::_TimeLife)
      .Field("_Speed", &FxBurst::_Speed)
      .Field("_Gravity", &FxBurst::_Gravity)
      .Field("_Leave", &FxBurst::_Leave);
  // _valueLifes is not listed because ShootingTarget::OnCreate sets it from _MaxLifes.
  r.Register<ShootingTarget>("ShootingTarget")
      .Field("_MaxLifes", &ShootingTarget::_MaxLifes)
      .Field("_StandUpAfter", &ShootingTarget::_StandUpAfter)
      .Field("_LabelHeight", &ShootingTarget::_LabelHeight)
      .Field("_Board", &ShootingTarget::_Board);
  // OpenPanel is local to this source file, so this call is what makes it reachable from
  // elsewhere.
  SetShootPanelOpener(OpenPanel);
}

}  // namespace duskwell

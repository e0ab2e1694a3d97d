#pragma once
// The shooting panel of the held weapon ("UI/PanelShoot"): fire and reload buttons and the
// magazine text. Each shot spends one round of the magazine and one unit of the matching
// ammunition in the inventory, so the magazine never holds more than the inventory has left.
#include <limits>
#include <memory>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/core/records.h"

namespace dw {
class SceneObject;
class Text;
struct RaycastHit;
}  // namespace dw

namespace duskwell {

class valueWeapon;

class CanvasShoot : public dw::Component {
 public:
  static constexpr float kAutoCheckSeconds = 0.2f;
  static constexpr float kMessageSeconds = 2;

  dw::Handle<dw::Text> _countMagazin;  // "<left>/<capacity>"

  void Update() override;

  // Fire once (fire button, left mouse button on desktop, automatic fire).
  void _Shoot();
  // Start a reload unless one runs (reload button, R on desktop, an empty magazine).
  void _ReloadClick();
  // Bind the inventory entry of the held weapon's ammunition and load the magazine from it.
  void _SetAmmoItem();
  // Opens the automatic-fire window unless it is open (the panel's auto button).
  void _OpenAutoShoot();

  [[nodiscard]] bool Reloading() const { return _processReload; }
  [[nodiscard]] const std::shared_ptr<BackPacks>& AmmoItem() const { return _ammoItem; }

  // The live player's held-weapon record, or nullptr.
  static valueWeapon* Held();
  // The hand's open panel, or nullptr.
  static CanvasShoot* Of(const valueWeapon& held);
  // The shot's ray: from the view camera along its forward, unlimited, on the default ray layers
  // less the player's own body (a third-person view would hit it).
  static bool CastViewRay(dw::RaycastHit& hit);

 private:
  void ShowMagazine();
  void Fire(valueWeapon& held);
  void Flash(valueWeapon& held);
  dw::Sequence Reload(float seconds);

  // The first shot of a panel is never too soon.
  float _shootCoolDown = -std::numeric_limits<float>::infinity();
  bool _processReload = false;
  std::shared_ptr<BackPacks> _ammoItem;
  dw::Handle<dw::SceneObject> _messageAmmoOut;
  dw::Handle<dw::SceneObject> _messageGunReload;
  float _TimerDetectEnemy = 0;
};

}  // namespace duskwell

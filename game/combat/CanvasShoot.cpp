/*
 * Turns fire and reload requests into spent ammunition, hits, effects and HUD text. A request
 * comes from Update or a bound operation into _Shoot, which checks windows, stock, magazine and
 * pacing before Fire spends a round and casts the view ray. The inventory entry in _ammoItem is
 * the stock; the magazine count sits on the weapon record, and _SetAmmoItem refills it from that
 * stock. While the Reload sequence waits, _processReload holds off shots and further reloads.
 */
#include "game/combat/CanvasShoot.h"

#include "engine/input/actions.h"
#include "game/core/GameActions.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/player/OpenWindows.h"
#include "engine/object/scene.h"
#include "engine/physics/physics.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ads/CanvasReward.h"
#include "game/combat/CanvasAutoShoot.h"
#include "game/combat/Damage.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/items/BackPack.h"
#include "game/items/Inventory.h"
#include "game/items/WeaponKinds.h"
#include "game/player/FPSController.h"
#include "game/player/PlayerParts.h"

namespace duskwell {

namespace {

constexpr int kTextOutOfAmmo = 28, kTextReload = 30;
constexpr const char* kReloadSound = "Sounds/Standart/Weapons/gun-reload";
constexpr const char* kMissEffect = "Engine/FX/Bullets/BulletMissing";
constexpr const char* kMuzzleFlash = "Engine/FX/MuzzleFlash";
constexpr float kMuzzleAhead = 0.3f;  // [m] along the model's forward when it marks no muzzle

dw::Vec3 PlayerPosition() {
  FPSController* player = StaticS::_FPSController.Get();
  return player ? player->GetTransform().Position() : dw::Vec3(0);
}

// Hit effects and sounds come from relay fields that may be left blank, so an empty path means no
// effect.
void PlaceOneShot(const std::string& path, const dw::Vec3& at) {
  if (!path.empty()) PrefabS::LoadAsync(path, at);
}

// Searches depth first and does not test root itself. The first match in child order wins, so a
// name nested under an earlier child beats a direct child that comes later.
dw::SceneObject* FindNamed(dw::SceneObject& root, const std::string& name) {
  for (dw::Transform* child : root.GetTransform().Children()) {
    if (child->Object().Name() == name) return &child->Object();
    if (dw::SceneObject* deeper = FindNamed(child->Object(), name)) return deeper;
  }
  return nullptr;
}

}  // namespace

valueWeapon* CanvasShoot::Held() {
  FPSController* player = StaticS::_FPSController.Get();
  return player ? player->_valueWeapon.Get() : nullptr;
}

// An empty handle and a canvas of another type both come out of the cast as nullptr, so callers
// need a single test.
CanvasShoot* CanvasShoot::Of(const valueWeapon& held) { return dynamic_cast<CanvasShoot*>(held._weaponCanvas.Get()); }

bool CanvasShoot::CastViewRay(dw::RaycastHit& hit) {
  FPSController* player = StaticS::_FPSController.Get();
  dw::SceneObject* camera = player ? player->_cameraR.Get() : nullptr;
  if (!camera) return false;
  const dw::Transform& view = camera->GetTransform();
  const std::uint32_t mask = dw::Layers::kDefaultRaycast & ~dw::Layers::GetMask({"Player"});
  return dw::Physics::Raycast(camera->GetScene(), view.Position(), view.Forward(), dw::Physics::kInfinity, hit, mask);
}

void CanvasShoot::_SetAmmoItem() {
  valueWeapon* held = Held();
  if (!held) return;
  // Zeroed first, so the magazine reads empty when no inventory entry is bound.
  held->_magazinCountCurrent = 0;
  const std::string kind = AmmunitionKindFor(held->_typeAmmo);
  if (!kind.empty()) _ammoItem = FindEntry(kind);
  // Loads what the stock allows, up to capacity: with a capacity of 30, a stock of 7 loads 7 and a
  // stock of 100 loads 30. Nothing is taken from the stock here; Fire lowers it round by round.
  if (_ammoItem) held->_magazinCountCurrent = std::clamp(_ammoItem->_Count, 0, held->_magazinCount);
  ShowMagazine();
  PlaceOneShot(kReloadSound, PlayerPosition());
}

void CanvasShoot::_Shoot() {
  // The test sits here and not in Update because automatic fire and the registered operation also
  // arrive through this method.
  if (CanvasReward::instance || BackPack::instance || StaticS::_GamePause || _processReload) return;
  valueWeapon* held = Held();
  if (!held) return;
  // A kind first picked up after the panel opened is bound on the first press.
  if (!_ammoItem) {
    const std::string kind = AmmunitionKindFor(held->_typeAmmo);
    if (!kind.empty()) _ammoItem = FindEntry(kind);
  }
  if (!_ammoItem || _ammoItem->_Count <= 0) {
    // The handle stays set while the message lives, so repeated presses do not stack copies of it.
    if (!_messageAmmoOut) _messageAmmoOut = StaticS::_Message(TranslateTex::Text(kTextOutOfAmmo), kMessageSeconds, "");
    return;
  }
  if (held->_magazinCountCurrent < 1) {
    if (!_messageGunReload) {
      _messageGunReload = StaticS::_Message(TranslateTex::Text(kTextReload), kMessageSeconds, "");
      _ReloadClick();
    }
    return;
  }
  // A press that comes too soon is dropped, not queued. With _speedShoot at 0.5, a shot at 10.0 s
  // blocks one at 10.4 s and lets one at 10.6 s through.
  if (dw::Time::time - _shootCoolDown > held->_speedShoot) Fire(*held);
  ShowMagazine();
}

// Relies on _Shoot having found _ammoItem bound and both counts at least 1; it does not check
// again, and a call without that would dereference null or push a count below zero.
void CanvasShoot::Fire(valueWeapon& held) {
  _shootCoolDown = dw::Time::time;
  --held._magazinCountCurrent;
  --_ammoItem->_Count;
  // Listeners run inside this call, so both counts are lowered beforehand and a listener reads the
  // stock as it stands after the shot.
  EventManager::TriggerEvent("updateBackPack", std::string());
  Flash(held);
  dw::RaycastHit hit;
  std::string struck = "nothing";
  if (CastViewRay(hit)) {
    struck = hit.object->Name();
    // The relay must sit on the very object the ray struck. Anything else, such as a wall, gets
    // the miss effect, and a ray that strikes nothing leaves no effect at all.
    if (Damage* relay = hit.object->GetComponent<Damage>()) {
      relay->_SetDamage(static_cast<float>(held._Damage));
      PlaceOneShot(relay->_FX, hit.point);
      PlaceOneShot(relay->_FXSound, hit.point);
    } else {
      PlaceOneShot(kMissEffect, hit.point);
    }
  }
  // The sound is found by the weapon's _typeAmmo, so a new type needs a sound resource of the same
  // name in this folder.
  PlaceOneShot("Sounds/Standart/Weapons/" + held._typeAmmo, PlayerPosition());
  if (dw::Trace::Enabled())
    dw::Trace::Line("shot", fmt::format("{} magazine {}/{} {} {} hit {}", held._typeAmmo, held._magazinCountCurrent,
                                        held._magazinCount, _ammoItem->_NameItem, _ammoItem->_Count, struck));
}

// The flash hangs under the muzzle so it follows the hand for its few frames.
void CanvasShoot::Flash(valueWeapon& held) {
  dw::SceneObject* model = held._weapon.Get();
  if (!model) return;
  dw::SceneObject* muzzle = FindNamed(*model, "Muzzle");
  dw::SceneObject* flash = dw::Instantiate(PrefabS::Load(kMuzzleFlash), GetScene());
  if (!flash) return;
  flash->GetTransform().SetParent(&(muzzle ? *muzzle : *model).GetTransform(), false);
  // Set after parenting, so the offset is measured from the new parent: zero at a marked muzzle,
  // otherwise 0.3 m along the model's own forward.
  flash->GetTransform().SetLocalPosition(muzzle ? dw::Vec3(0) : dw::Vec3(0, 0, kMuzzleAhead));
}

void CanvasShoot::_ReloadClick() {
  if (_processReload) return;
  valueWeapon* held = Held();
  if (!held) return;
  // Raised before the sequence starts, so a second click cannot start another one. Reload lowers
  // it as its last step.
  _processReload = true;
  StartSequence(Reload(held->_timeReload));
}

dw::Sequence CanvasShoot::Reload(float seconds) {
  PlaceOneShot(kReloadSound, PlayerPosition());
  // The weapon may change or go during the wait, so the code below looks it up again through Held
  // and keeps no pointer across it.
  co_await dw::Wait(seconds);
  if (valueWeapon* held = Held()) held->_magazinCountCurrent = held->_magazinCount;
  _SetAmmoItem();  // plays the closing click of the reload
  _processReload = false;
}

void CanvasShoot::_OpenAutoShoot() {
  if (CanvasAutoShoot::instance) return;
  PrefabS::LoadAsync("Sounds/Standart/click", GetTransform().Position());
  dw::Instantiate(PrefabS::Load("UI/CanvasAutoShoot"), GetScene());
}

void CanvasShoot::ShowMagazine() {
  const valueWeapon* held = Held();
  if (!held) return;
  if (dw::Text* text = _countMagazin.Get())
    text->SetText(std::to_string(held->_magazinCountCurrent) + "/" + std::to_string(held->_magazinCount));
}

void CanvasShoot::Update() {
  // Modal windows draw inside the HUD canvas, below this panel: the panel steps aside meanwhile.
  const bool covered = BackPack::instance || CanvasReward::instance || StaticS::_GamePause;
  // Enabled equal to covered means the canvas is in the wrong state; the setter therefore runs
  // only when something changes, not each frame.
  if (auto* canvas = Object().GetComponent<dw::Canvas>(); canvas && canvas->Enabled() == covered)
    canvas->SetEnabled(!covered);
  if (StaticS::_AutoShoot && dw::Time::time - _TimerDetectEnemy > kAutoCheckSeconds) {
    // Stamped before the ray is cast, so a view resting on nothing also waits the full interval:
    // at 0.2 s, no more than about five checks a second. _Shoot still applies the weapon's own
    // pacing.
    _TimerDetectEnemy = dw::Time::time;
    dw::RaycastHit hit;
    if (CastViewRay(hit) && hit.object->GetComponent<Damage>()) _Shoot();
  }
  if (actions::KeyboardAndMouse()) {
    // A free pointer over the interface clicks it, not the trigger (the lobby keeps its pointer
    // free for the murderer list, and its shooting corner must still fire).
    const bool clickOnUi = dw::Input::GetMouseButtonDown(0) && !dw::Input::CursorLocked() &&
                           GetScene().System<dw::UiSystem>().IsPointerOverUi(dw::Input::MousePosition());
    if (dw::Actions::Pressed(actions::kFire) && !clickOnUi) _Shoot();
    if (dw::Actions::Released(actions::kReload)) _ReloadClick();
    // The automatic-fire window's button is out of reach of a captured mouse: T opens it.
    if (OpenWindows::OpenKeyUp(actions::kAutoFire)) _OpenAutoShoot();
  }
}

}  // namespace duskwell

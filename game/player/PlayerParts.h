#pragma once
// The player's statistics from the skin, and what it holds in its hand.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
}

namespace duskwell {


// Statistics of the current full skin, and short speed boosts from food and drinks.
class PlayerUpgrades : public dw::Component {
 public:
  float _Power = 1;
  float _Jump = 1;   // jump height above the take-off point [m]
  int _Lifes = 1;
  float _Speed = 4;  // walking speed [m/s]
  float _SpeedBoost = 0;
  float _SpeedBoostTime = 0;  // [s] left
  float _CoolDown = 4;

  void Start() override;
  void OnDestroy() override;

  // Walking speed with any running boost; the boost runs down only in frames that ask.
  float _GetStartSpeed();
  // Replaces any running boost.
  void _SetSpeedBoost(float speed, float time);
  // One blow: uniform in [0.5, 2] x _Power.
  float _GetPower();
  float _GetStartJump() const { return _Jump; }
  int _GetMaxLifes() const { return _Lifes; }
  float _GetCoolDown() const { return _CoolDown; }
  float _GetSpeedBoost() const { return _SpeedBoost; }
  void _SetStartSpeed(float speed) { _Speed = speed; }
  // Reloads the statistics from the skin at MySkin::_PrefabPlayer; sets StaticS::_Lifes (full lives)
  // and raises "changeLifes" 0.5 s later.
  void Reload();

 private:
  dw::Sequence SubscribeLater();
  dw::Sequence AnnounceLifes();
};

// Item name of the held tool ("axe", "hammer", a key name), "" when none.
class valueTool : public dw::Component {
 public:
  std::string _name;
};

// Stats and state of the held weapon.
class valueWeapon : public dw::Component {
 public:
  int _magazinCount = 0;
  float _speedShoot = 0;
  float _timeReload = 0;
  std::string _typeAmmo;
  int _Damage = 1;
  int _magazinCountCurrent = 0;
  dw::Handle<dw::SceneObject> _weapon;         // the held weapon model, none when not holding one
  dw::Handle<dw::Component> _weaponCanvas;     // the open shooting panel (a CanvasShoot, one layer up)
};

// The spawn point marker: exactly one per scene with a player.
class SpawnPlayer : public dw::Component {};

}  // namespace duskwell

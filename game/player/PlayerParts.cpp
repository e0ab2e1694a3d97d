/*
 * Copies the worn skin's statistics into the player and hands out speed and blow strength. Reload
 * runs at the start and on each changeMySkin, and announces the lives after a delay.
 */
#include "game/player/PlayerParts.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/core/EventManager.h"
#include "game/core/StaticS.h"
#include "game/player/MySkin.h"

namespace duskwell {

void PlayerUpgrades::Start() {
  // Must come before SubscribeLater starts: Reload stops all sequences and would cancel the
  // subscription.
  Reload();
  StartSequence(SubscribeLater());
}

dw::Sequence PlayerUpgrades::SubscribeLater() {
  co_await dw::Wait{0.5f};
  EventManager::StartListening("changeMySkin", this, "Reload", [this](const EventData&) { Reload(); });
}

void PlayerUpgrades::OnDestroy() { EventManager::StopListening("changeMySkin", this, "Reload"); }

void PlayerUpgrades::Reload() {
  StopAllSequences();
  MySkin::FallBackFromUnknownSkins();
  // Without skin data the previous statistics stay, yet changeLifes is still raised.
  if (const SkinData* skin = SkinData::Find(MySkin::_PrefabPlayer)) {
    _Power = skin->power;
    _Lifes = skin->lifes;
    _Jump = skin->jumpHeight;
    _Speed = skin->speed;
    _CoolDown = skin->coolDown;
    StaticS::_Lifes = skin->lifes;
  }
  StartSequence(AnnounceLifes());
}

dw::Sequence PlayerUpgrades::AnnounceLifes() {
  co_await dw::Wait{0.5f};
  EventManager::TriggerEvent("changeLifes");
}

float PlayerUpgrades::_GetStartSpeed() {
  if (_SpeedBoostTime > 0) {
    // Each call uses up a frame's time, so a second call in one frame would halve the boost's
    // duration.
    _SpeedBoostTime -= dw::Time::deltaTime;
    return _Speed + _SpeedBoost;
  }
  _SpeedBoost = 0;
  return _Speed;
}

void PlayerUpgrades::_SetSpeedBoost(float speed, float time) {
  _SpeedBoost = speed;
  _SpeedBoostTime = time;
}

float PlayerUpgrades::_GetPower() { return dw::Random::Range(0.5f * _Power, 2.0f * _Power); }

}  // namespace duskwell

/*
 * Supplies the zombie's answers to the chase: it freezes in a pause and leaves the level after its
 * own kill or on finding the player already dead.
 */
#include "game/characters/ZombieGoPlayer.h"

#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "game/combat/Damage.h"
#include "game/core/StaticS.h"

namespace duskwell {

dw::Sequence ZombieGoPlayer::__Activate() {
  co_await dw::Wait(kActivateDelay);
  _Activate = true;
  _State = kHunting;
}

bool ZombieGoPlayer::HoldsStill() {
  // A dying zombie is not held, so its death goes on during a pause.
  if (!StaticS::_GamePause || Dying()) return false;
  _TeleporteT(GetTransform().Position());
  return true;
}

void ZombieGoPlayer::PlayerDiedElsewhere() { RemoveSelf(); }

void ZombieGoPlayer::RecoverAfterKill() {
  DropDeathCamera();
  _State = kHunting;
  RemoveSelf();
}

void ZombieGoPlayer::OnDeath() {
  // The namespace is needed because plain Damage here would name the inherited method, not the
  // relay class.
  if (auto* relay = Object().GetComponent<duskwell::Damage>()) GetScene().Destroy(relay);
}

}  // namespace duskwell

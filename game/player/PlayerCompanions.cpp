/*
 * Holds the jump request, the ladder state and the model's sounds. A key press or the button ends
 * in ButtobJump::_Click, which leaves a flag for the player controller, while ladders set
 * isClimbing on the controller directly. Animation events play the steps and kicks.
 */
#include "game/player/PlayerCompanions.h"

#include "engine/input/actions.h"
#include "game/core/GameActions.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/physics/collider.h"
#include "engine/resources/instantiate.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"
#include "game/ui/messages/OneShotTimers.h"

namespace duskwell {

void ButtobJump::Start() {
  instance = this;
  // Counts as a press, so clicks in the first 0.1 s are ignored.
  _timeInterval = dw::Time::time;
}

void ButtobJump::Update() {
  if (dw::Actions::Pressed(actions::kJump)) _Click();
}

void ButtobJump::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void ButtobJump::_Click() {
  if (StaticS::_GamePause) return;
  // Measured from the last accepted press: after one at 5.00 s, 5.05 s is ignored and 5.12 s is
  // accepted.
  if (dw::Time::time - _timeInterval < kRepeatGuard) return;
  _timeInterval = dw::Time::time;
  _clickJump = true;
}

void LadderController::OnTriggerEnter(dw::Collider& other) {
  if (other.Tag() != "Player") return;
  if (FPSController* player = StaticS::_FPSController.Get()) player->isClimbing = true;
}

void LadderController::OnTriggerExit(dw::Collider& other) {
  if (other.Tag() != "Player") return;
  if (FPSController* player = StaticS::_FPSController.Get()) player->isClimbing = false;
}

void ModelSounds::Start() { _nextStep = dw::Random::Range(0, 4); }

void ModelSounds::_Step() {
  // Advances before playing, so a start value of 1 plays step2 first, then step3, step0 and step1.
  _nextStep = (_nextStep + 1) % 4;
  PrefabS::LoadAsync("Sounds/Standart/Steps/step" + std::to_string(_nextStep), GetTransform().Position());
}

void ModelSounds::_Kick() {
  const dw::Vec3 at = GetTransform().Position();
  const dw::Quat none(1, 0, 0, 0);
  // The distance check runs while the sound is created: switch it off for this one first.
  sound3D::_nextSkipsDistanceCheck = true;
  dw::SceneObject* sound =
      dw::Instantiate(PrefabS::Load("Sounds/Standart/punch"), GetScene(), dw::Placement{nullptr, false, &at, &none});
  // Cleared even if no sound was created; the flag is static and would otherwise carry over to the
  // next sound.
  sound3D::_nextSkipsDistanceCheck = false;
  if (sound)
    if (auto* timer = sound->GetComponent<sound3D>()) timer->_CheckDistanceToPlayer = false;
}

}  // namespace duskwell

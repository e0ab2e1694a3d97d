/*
 * Runs an enemy as a state machine stepped by Update, while timed sequences make the delayed
 * changes. Hunting leads to Kill, which takes a life and leaves the outcome to _SetState0: game
 * over, or the subclass's recovery. Apart from that, DeathTest moves an enemy without hit points
 * to dying, and __ActivateDeath later hands it to Sink. The player's state in StaticS is shared by
 * these enemies and decides whether a kill may happen.
 */
#include "game/characters/ChasingEnemy.h"

#include "engine/core/time.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "engine/resources/instantiate.h"
#include "game/characters/LifeLoss.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/SceneChange.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"

namespace duskwell {

void ChasingEnemy::Start() {
  Bots::Start();
  StartSequence(__Activate());
}

void ChasingEnemy::Update() {
  if (!_Activate) return;
  // A held enemy skips DeathTest too, so hit points lost meanwhile take effect only once it is
  // released.
  if (HoldsStill()) return;
  switch (_State) {
    case kHunting:
      if (StaticS::_StatePlayer == "dead") {
        PlayerDiedElsewhere();
        return;
      }
      Hunt();
      break;
    case kKilled:
      SetAnimate("attack");
      // Its own position as the goal stops the agent where it made the kill.
      if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->SetDestination(GetTransform().Position());
      break;
    case kDying: SetAnimate("death"); break;
    case kSinking: Sink(); return;
    case kCalled: _State = kHunting; break;
    case kIdle: break;
    default: OtherState(); break;
  }
  DeathTest();
}

void ChasingEnemy::Hunt() {
  SetAnimate("walk");
  FPSController* player = StaticS::_FPSController.Get();
  if (!player) return;
  const dw::Vec3 target = player->GetTransform().Position();
  if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->SetDestination(target);
  // Height counts: 1.5 m across and 1.5 m up is about 2.12 m, so no kill.
  if (glm::distance(GetTransform().Position(), target) <= kKillDistance && StaticS::_StatePlayer == "normal") Kill();
}

void ChasingEnemy::Sink() {
  dw::Vec3 p = GetTransform().Position();
  p.y -= dw::Time::deltaTime * kSinkSpeed;
  GetTransform().SetPosition(p);
  // At 1/3 m/s the 1 m takes about 3 s, so the body goes about 7 s after death.
  if (_StartPosyDeath - p.y > kSinkDepth) RemoveSelf();
}

void ChasingEnemy::DeathTest() {
  // Hit points stay below 1 after death, so the Dying test is what keeps the sequence and the
  // coins from repeating every frame.
  if (_valueLifes > 0 || Dying()) return;
  _StateBot = "death";
  _StartPosyDeath = GetTransform().Position().y;
  _TeleporteT(GetTransform().Position());
  _State = kDying;
  StartSequence(__ActivateDeath());
  // The body must leave the navmesh to sink through the floor; the reset handle makes later uses
  // skip the agent.
  if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) GetScene().Destroy(agent);
  _NavMeshAgent.Reset();
  OnDeath();
  if (_Coins != 0) {
    StaticS::_Money += _Coins;
    EventManager::TriggerEvent("changeMoney");
  }
}

dw::Sequence ChasingEnemy::__ActivateDeath() {
  co_await dw::Wait(kDyingSeconds);
  _State = kSinking;
}

void ChasingEnemy::Kill() {
  if (dw::SceneObject* camera = dw::Instantiate(PrefabS::Load("Bots/Enemy/CameraDead"), &GetTransform())) {
    // The camera is a child of the enemy but takes the marker's world pose, or the enemy's own
    // when no marker is set.
    const dw::Transform& mark = _DeadCameraPos ? _DeadCameraPos->GetTransform() : GetTransform();
    camera->GetTransform().SetPositionAndRotation(mark.Position(), mark.Rotation());
    _CameraDead = camera;
  }
  // From here on other hunting enemies fail the "normal" test and go through PlayerDiedElsewhere
  // instead of killing again.
  StaticS::_StatePlayer = "dead";
  lifeloss::HideControls();
  lifeloss::TakeLife();
  if (FPSController* player = StaticS::_FPSController.Get()) player->_SetSpawn();
  lifeloss::Open("UI/CanvasBlood", GetScene());
  StartSequence(_SetState0());
  _State = kKilled;
}

dw::Sequence ChasingEnemy::_SetState0() {
  co_await dw::Wait(kAfterKill);
  if (StaticS::_Lifes <= 0) {
    StartSequence(_LoadScene("GameOver"));
    // The player stays "dead" with the controls hidden while the game over scene loads.
    co_return;
  }
  lifeloss::Open("UI/CanvasLifeMinus", GetScene());
  StaticS::_StatePlayer = "normal";
  lifeloss::ShowControls();
  RecoverAfterKill();  // last: the zombie goes from the level here
}

dw::Sequence ChasingEnemy::_LoadScene(std::string sceneName) { co_await SceneChange(std::move(sceneName), 2.0f); }

void ChasingEnemy::RemoveSelf() {
  Object().SetActive(false);
  GetScene().Destroy(&Object());
}

void ChasingEnemy::DropDeathCamera() {
  if (dw::SceneObject* camera = _CameraDead.Get()) {
    camera->SetActive(false);
    GetScene().Destroy(camera);
  }
  _CameraDead.Reset();
}

}  // namespace duskwell

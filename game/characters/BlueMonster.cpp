/*
 * Runs an enemy that patrols between ClassPoints0 markers, chases the player on sight and takes a
 * life within kKillDistance. _State drives it: -1 until the markers are gathered, 0 standing, 1
 * walking to a marker, 2 chasing, 3 holding the attack. Each frame measures the line of sight,
 * lets a sighting refill the _EnemySeePlayer timer or end in Kill, and then runs one step for the
 * state. Kill starts _SetState0, which after a wait either returns the monster to its spawn point
 * or loads GameOver. Player, lives, pause and mode are shared through StaticS.
 */
#include "game/characters/BlueMonster.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "game/characters/ClassPoints.h"
#include "game/core/PrefabS.h"
#include "game/core/SceneChange.h"
#include "game/core/StaticS.h"
#include "game/player/CanvasControll.h"
#include "game/player/FPSController.h"

namespace duskwell {
namespace {

constexpr const char* kLifeMinusEvent = "CanvasLifeMinus";
constexpr const char* kListenerKey = "_CanvasLifeMinusVoid";

dw::SceneObject* Place(const std::string& path, dw::Scene& scene) {
  return dw::Instantiate(PrefabS::Load(path), scene);
}

void SetPlayerListener(FPSController* player, bool on) {
  if (!player) return;
  if (dw::AudioListener* listener = player->_AudioListener.Get()) listener->SetEnabled(on);
}

}  // namespace

void BlueMonster::Start() {
  Bots::Start();
  _State = -1;
  StartSequence(_LoadPoints());
  _spawnPosition = GetTransform().Position();
  EventManager::StartListening(kLifeMinusEvent, this, kListenerKey,
                               [this](const EventData& data) { _CanvasLifeMinusVoid(data); });
}

void BlueMonster::OnDestroy() {
  if (_chaseSince >= 0) NoteChase("left");
  // The same owner and key as in Start identify the listener, whose lambda holds this and must not
  // outlive the monster.
  EventManager::StopListening(kLifeMinusEvent, this, kListenerKey);
  Bots::OnDestroy();
}

dw::Sequence BlueMonster::_LoadPoints() {
  co_await dw::Wait(kPointsDelay);
  for (ClassPoints0* p : GetScene().FindObjectsOfType<ClassPoints0>()) _pointsGo.emplace_back(p);
  _State = 0;
}

void BlueMonster::Update() {
  Behave();
  // Acts on a mismatch between being in state 2 and having a chase open, so a chase is logged once
  // at its start and once at its end, not on each frame.
  if ((_State == 2) != (_chaseSince >= 0)) NoteChase(nullptr);
}

void BlueMonster::NoteChase(const char* why) {
  if (_chaseSince < 0) {
    _chaseSince = dw::Time::time;
    dw::Trace::Line("murderer", "chase");
    return;
  }
  std::string line = fmt::format("chase over after {:.1f} s", dw::Time::time - _chaseSince);
  if (why) line += fmt::format(" ({})", why);
  dw::Trace::Line("murderer", line);
  _chaseSince = -1;
}

void BlueMonster::Behave() {
  FPSController* player = StaticS::_FPSController.Get();
  if (!player) return;
  if (StaticS::_GamePause) {
    _TeleporteT(GetTransform().Position());
    _State = 0;
    return;
  }
  const dw::Vec3 playerPosition = player->GetTransform().Position();
  UpdateSightGeometry(playerPosition);

  if (StaticS::_GameMode != 0 && SeesPlayer()) {
    if (glm::distance(GetTransform().Position(), playerPosition) <= kKillDistance) {
      Kill();
    } else {
      // Refilled on each frame of sight. While it runs, the block below puts the state back to 2
      // even after ChaseStep has set 0; once it runs out, state 2 still chases until the player is
      // within kChaseEnd or no path is left.
      _EnemySeePlayer = _EnemySeePlayerSetup;
    }
  }

  if (_EnemySeePlayer > 0) {
    if (_State == 3) {
      KillingStep();
      return;
    }
    _State = 2;
    _EnemySeePlayer -= dw::Time::deltaTime;
    ChaseStep(player->GetTransform().Position());
    return;
  }
  switch (_State) {
    case 0: StandStep(); break;
    case 1: WalkStep(); break;
    case 2: ChaseStep(player->GetTransform().Position()); break;
    case 3: KillingStep(); break;
    default: break;  // -1: waiting for the patrol points
  }
}

void BlueMonster::UpdateSightGeometry(const dw::Vec3& playerPosition) {
  const dw::Vec3 eye = GetTransform().Position() + dw::Vec3(0, kEyeHeight, 0);
  const dw::Vec3 target = playerPosition + dw::Vec3(0, kTargetHeight, 0);
  const dw::Vec3 toTarget = target - eye;
  const float length = glm::length(toTarget);
  _DirectionNormalize = length > 1e-5f ? toTarget / length : dw::Vec3(0, 0, 0);
  const dw::Vec3 forward = GetTransform().Forward();
  const float lengths = glm::length(_DirectionNormalize) * glm::length(forward);
  if (lengths < 1e-15f) {
    _Angle = 0;
  } else {
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. A cosine of
    // 0.5 gives 1.0472 rad, and times 57.29578 that is 60 degrees.
    const float c = std::clamp(glm::dot(_DirectionNormalize, forward) / lengths, -1.0f, 1.0f);
    _Angle = std::acos(c) * 57.29578f;
  }
}

bool BlueMonster::SeesPlayer() {
  const dw::Vec3 eye = GetTransform().Position() + dw::Vec3(0, kEyeHeight, 0);
  hit = {};
  // Whatever the ray meets first (a wall, another character) hides the player behind it.
  if (!dw::Physics::Raycast(GetScene(), eye, _DirectionNormalize, _distanceSee, hit)) return false;
  if (!hit.object || !hit.object->CompareTag("Player")) return false;
  // The angle is measured to either side of forward, so the field of view is twice
  // kSightHalfAngle. Kill sets the player to "dead", which blinds the monster until the state is
  // "normal" again.
  return _Angle <= kSightHalfAngle && StaticS::_StatePlayer == "normal";
}

void BlueMonster::StandHere() {
  if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->SetDestination(GetTransform().Position());
}

void BlueMonster::ChaseStep(const dw::Vec3& playerPosition) {
  SetAnimate("walk");
  // Always where the player is now, not where it was last seen.
  _GoPoint = playerPosition;
  if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->SetDestination(_GoPoint);
  if (!_CheckPath(_GoPoint)) {
    SetAnimate("idle");
    _State = 0;
  } else if (glm::distance(GetTransform().Position(), _GoPoint) < kChaseEnd) {
    StandHere();
    _State = 0;
  }
}

void BlueMonster::StandStep() {
  SetAnimate("idle");
  // WalkStep fills this wait on arrival. A marker with no path leaves it spent, so another is
  // drawn on the next frame.
  _TimePointWaitLeft -= dw::Time::deltaTime;
  if (_TimePointWaitLeft > 0) return;
  // Empty when the scene has no markers, or when a pause has set state 0 before _LoadPoints
  // finished.
  if (_pointsGo.empty()) return;
  // Relies on the upper end being left out: four markers must draw 0 to 3.
  const int index = dw::Random::Range(0, static_cast<int>(_pointsGo.size()));
  ClassPoints0* point = _pointsGo[static_cast<size_t>(index)].Get();
  if (!point) return;  // a marker destroyed since it was gathered: draw again next frame
  _GoPoint = point->GetTransform().Position();
  if (_CheckPath(_GoPoint)) {
    if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->SetDestination(_GoPoint);
    _State = 1;
  } else {
    SetAnimate("idle");
    _State = 0;
  }
}

void BlueMonster::WalkStep() {
  SetAnimate("walk");
  if (glm::distance(GetTransform().Position(), _GoPoint) < kPointReached) {
    StandHere();
    _State = 0;
    _TimePointWaitLeft = _TimePointWait;
  }
}

void BlueMonster::KillingStep() {
  SetAnimate("attack");
  StandHere();
}

void BlueMonster::Kill() {
  _TeleporteT(GetTransform().Position());
  _State = 3;
  if (_CameraDead) return;  // a second catch while the camera shows takes no second life
  FPSController* player = StaticS::_FPSController.Get();
  SetPlayerListener(player, false);
  if (dw::SceneObject* camera = dw::Instantiate(PrefabS::Load("Bots/Enemy/CameraDead"), &GetTransform())) {
    // Without a _DeadCameraPos mark the camera takes the monster's own position and rotation.
    const dw::Transform& mark = _DeadCameraPos ? _DeadCameraPos->GetTransform() : GetTransform();
    camera->GetTransform().SetPositionAndRotation(mark.Position(), mark.Rotation());
    _CameraDead = camera;
  }
  StaticS::_StatePlayer = "dead";
  if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_Hide();
  // _SetState0 reads this count after its wait: from 3 lives it finds 2 and respawns, from 1 it
  // finds 0 and ends the game.
  StaticS::_Lifes -= 1;
  EventManager::TriggerEvent("changeLifes");
  StartSequence(_SetState0());
  if (player) player->_SetSpawn();
  // Cleared so that the monster does not take up the chase again when _SetState0 returns it to
  // state 0.
  _EnemySeePlayer = 0;
  Place("UI/CanvasBlood", GetScene());
}

dw::Sequence BlueMonster::_SetState0() {
  co_await dw::Wait(kAfterKill);
  if (StaticS::_Lifes <= 0) {
    // Stays in state 3 with the death camera up until the scene goes.
    StartSequence(_LoadSceneWin("GameOver"));
    co_return;
  }
  Place("UI/CanvasLifeMinus", GetScene());
  _TeleporteT(_spawnPosition);
  if (dw::SceneObject* camera = _CameraDead.Get()) {
    camera->SetActive(false);
    GetScene().Destroy(camera);
  }
  // Reopens the guard in Kill, so the next catch costs a life again.
  _CameraDead.Reset();
  _State = 0;
  if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_Show();
  SetPlayerListener(StaticS::_FPSController.Get(), true);
}

// Taken by value so the name lives in the coroutine itself, past the caller's temporary.
dw::Sequence BlueMonster::_LoadSceneWin(std::string sceneName) { co_await SceneChange(std::move(sceneName), 2.0f); }

// Whoever triggers the event, the monster goes back to its spawn point with the sighting forgotten
// and starts over from standing.
void BlueMonster::_CanvasLifeMinusVoid(const EventData& /*data*/) {
  _EnemySeePlayer = 0;
  _TeleporteT(_spawnPosition);
  _State = 0;
}

}  // namespace duskwell

/*
 * Decides each frame whether to create an enemy, testing count and activation, interval, the
 * previous enemy and the player's distance in turn. When all pass, _Spawn restarts the interval,
 * raises the count and keeps the handle that blocks the next spawn.
 */
#include "game/characters/SpawnerEnemys.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "engine/resources/instantiate.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"

namespace duskwell {

void SpawnerEnemys::Start() {
  // The interval runs from start-up, so at the default 2 s the first enemy comes after 2 s, not at
  // the 1 s activation.
  _TimeLastSpawn = dw::Time::time;
  _CountSpawn = 0;
  StartSequence(_ActivateIE());
}

dw::Sequence SpawnerEnemys::_ActivateIE() {
  co_await dw::Wait(kActivateDelay);
  _Activate = true;
}

void SpawnerEnemys::Update() {
  if (_CountSpawn >= _MaxCountSpawn || !_Activate) return;
  if (dw::Time::time - _TimeLastSpawn < _IntervalSpawn) return;
  // An enemy that outlived the interval can be replaced as soon as its object is gone.
  if (_Enemy) return;
  FPSController* player = StaticS::_FPSController.Get();
  if (!player) return;
  const float d = glm::distance(GetTransform().Position(), player->GetTransform().Position());
  if (d < _RadiusMax && d > _RadiusMin) _Spawn();
}

void SpawnerEnemys::_Spawn() {
  _TimeLastSpawn = dw::Time::time;
  // Counted before the template check, so an empty list logs at most _MaxCountSpawn errors instead
  // of one every frame.
  _CountSpawn += 1;
  if (_EnemyPrefab.empty()) {
    dw::LogError("SpawnerEnemys on '{}': _EnemyPrefab: no template to spawn", Object().Name());
    return;
  }
  const std::string& path =
      _EnemyPrefab[static_cast<size_t>(dw::Random::Range(0, static_cast<int>(_EnemyPrefab.size())))];
  const dw::Vec3 at = GetTransform().Position();
  const dw::Quat none(1, 0, 0, 0);
  _Enemy = dw::Instantiate(PrefabS::Load(path), GetScene(), {.position = &at, .rotation = &none});
}

}  // namespace duskwell

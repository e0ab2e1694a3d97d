/*
 * Scans the scene afresh on each call and keeps nothing between calls, so the answers are as
 * current as the objects found. The three nearest-of searches carry a running best distance
 * together with its position, measured in a straight line with height included. The path query
 * measures from the enemies to the planned corners instead.
 */
#include "app/autoplay/enemy_sense.h"

#include <algorithm>

#include "app/autoplay/steering.h"
#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "game/characters/ChasingEnemy.h"
#include "game/characters/DeadZone.h"
#include "game/characters/SpawnerEnemys.h"

namespace duskwell::autoplay {

std::optional<dw::Vec3> NearestHunter(dw::Scene& scene, const dw::Vec3& me, float range) {
  std::optional<dw::Vec3> best;
  // Starting at range makes the limit part of the search: with range 10, enemies at 12 and 7 give
  // the one at 7, and one at exactly 10 is not taken.
  float nearest = range;
  for (ChasingEnemy* e : scene.FindObjectsOfType<ChasingEnemy>()) {
    if (e->Dying() || !e->_Activate || e->_State != ChasingEnemy::kHunting) continue;
    const dw::Vec3 at = e->GetTransform().Position();
    const float d = glm::distance(at, me);
    if (d < nearest) nearest = d, best = at;
  }
  return best;
}

float HunterDistanceToPath(dw::Scene& scene, const std::vector<dw::Vec3>& corners) {
  float nearest = 1e9f;
  for (ChasingEnemy* e : scene.FindObjectsOfType<ChasingEnemy>()) {
    if (e->Dying() || !e->_Activate || e->_State != ChasingEnemy::kHunting) continue;
    nearest = std::min(nearest, DistanceToPath(corners, e->GetTransform().Position()));
  }
  return nearest;
}

std::optional<dw::Vec3> NearestDeadZone(dw::Scene& scene, const dw::Vec3& me) {
  std::optional<dw::Vec3> best;
  float nearest = 1e9f;
  for (DeadZone* z : scene.FindObjectsOfType<DeadZone>()) {
    const dw::Vec3 at = z->GetTransform().Position();
    const float d = glm::distance(at, me);
    if (d < nearest) nearest = d, best = at;
  }
  return best;
}

std::optional<dw::Vec3> NearestSpawner(dw::Scene& scene, const dw::Vec3& me) {
  std::optional<dw::Vec3> best;
  float nearest = 1e9f;
  for (SpawnerEnemys* s : scene.FindObjectsOfType<SpawnerEnemys>()) {
    // A spawner that has reached its maximum brings nobody more, so it is passed over.
    if (s->_CountSpawn >= s->_MaxCountSpawn) continue;
    const dw::Vec3 at = s->GetTransform().Position();
    const float d = glm::distance(at, me);
    if (d < nearest) nearest = d, best = at;
  }
  return best;
}

}  // namespace duskwell::autoplay

/*
 * Registers the enemies and the zones and spawner that go with them. The two chasing enemies share
 * a template that adds the ChasingEnemy fields, while the others list their own fields and
 * operations.
 */
#include "engine/reflect/registry.h"
#include "game/characters/CallEnemyZone.h"
#include "game/characters/CopsPeaceStay.h"
#include "game/characters/DeadZone.h"
#include "game/characters/SpawnerEnemys.h"
#include "game/characters/ZombieGoPlayer.h"
#include "game/characters/register.h"

namespace duskwell {
namespace {

// T has to derive from ChasingEnemy, because the member pointers are taken from that class. Its
// fields are added to T's own entry, since the base named here is Bots, which does not list them.
// The builder is returned so a caller can add further fields.
template <class T>
dw::TypeBuilder<T> RegisterChasing(const char* name) {
  auto b = dw::ComponentRegistry::Get().Register<T>(name);
  b.Inherit("Bots")
      .Field("_Coins", &ChasingEnemy::_Coins)
      .Field("_DeadCameraPos", &ChasingEnemy::_DeadCameraPos)
      .Field("_Activate", &ChasingEnemy::_Activate);
  return b;
}

}  // namespace

// A further chasing enemy needs one more RegisterChasing line; fields of its own can be chained on
// the result.
void RegisterEnemyComponents() {
  auto& r = dw::ComponentRegistry::Get();
  RegisterChasing<ZombieGoPlayer>("ZombieGoPlayer");
  RegisterChasing<CopsPeaceStay>("CopsPeaceStay");
  r.Register<SpawnerEnemys>("SpawnerEnemys")
      .Field("_IntervalSpawn", &SpawnerEnemys::_IntervalSpawn)
      .Field("_MaxCountSpawn", &SpawnerEnemys::_MaxCountSpawn)
      .Field("_EnemyPrefab", &SpawnerEnemys::_EnemyPrefab)
      .Field("_RadiusMin", &SpawnerEnemys::_RadiusMin)
      .Field("_RadiusMax", &SpawnerEnemys::_RadiusMax)
      .Operation("_Spawn", &SpawnerEnemys::_Spawn);
  r.Register<CallEnemyZone>("CallEnemyZone")
      .Field("_CallAllEnemy", &CallEnemyZone::_CallAllEnemy)
      .Field("_Bots", &CallEnemyZone::_Bots)
      .Operation("_CallAllEnemyVoid", &CallEnemyZone::_CallAllEnemyVoid)
      .Operation("_CallEnemysSetup2", &CallEnemyZone::_CallEnemysSetup2);
  r.Register<DeadZone>("DeadZone");
}

}  // namespace duskwell

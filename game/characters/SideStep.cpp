#include "game/characters/SideStep.h"

#include "engine/navigation/navmesh.h"
#include "engine/object/scene.h"
#include "game/characters/Bots.h"
#include "game/characters/GuestRandom.h"

namespace duskwell {

dw::Vec3 RandomSideStep(const dw::Transform& t) {
  const float forward = static_cast<float>(GuestRandom::PlusMinus() * GuestRandom::Range(kSideStepMin, kSideStepMax + 1));
  const float right = static_cast<float>(GuestRandom::PlusMinus() * GuestRandom::Range(kSideStepMin, kSideStepMax + 1));
  return t.Position() + t.Forward() * forward + t.Right() * right;
}

bool SideStepReachable(Bots& bot, const dw::Vec3& point) {
  constexpr float kOnMesh = 0.5f;  // [m]
  dw::NavMeshHit hit;
  if (!dw::NavMesh::SamplePosition(bot.GetScene(), point, hit, kOnMesh)) return false;
  return bot._CheckPath(point);
}

}  // namespace duskwell

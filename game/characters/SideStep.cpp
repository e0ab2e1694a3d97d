#include "game/characters/SideStep.h"

#include "engine/navigation/navmesh.h"
#include "engine/object/scene.h"
#include "game/characters/Bots.h"
#include "game/characters/GuestRandom.h"

namespace duskwell {

dw::Vec3 RandomSideStep(const dw::Transform& t) { return RandomSideStep(t, GuestRandom::Engine()); }

dw::Vec3 RandomSideStep(const dw::Transform& t, std::mt19937& stream) {
  std::uniform_int_distribution<int> sign(0, 1), metres(kSideStepMin, kSideStepMax);
  auto draw = [&] {
    const float s = sign(stream) == 0 ? -1.0f : 1.0f;  // sign first, then length: one order everywhere
    return s * static_cast<float>(metres(stream));
  };
  const float forward = draw();
  const float right = draw();
  return t.Position() + t.Forward() * forward + t.Right() * right;
}

bool SideStepReachable(Bots& bot, const dw::Vec3& point) {
  constexpr float kOnMesh = 0.5f;     // [m]
  constexpr float kEndsNear = 0.9f;   // the path must end this near the point, or the walk never arrives [m]
  constexpr float kDetour = 1.6f;     // a way this many times the straight distance goes round by other floors
  constexpr float kDetourSlack = 2;   // [m]
  dw::NavMeshHit hit;
  if (!dw::NavMesh::SamplePosition(bot.GetScene(), point, hit, kOnMesh)) return false;
  if (!bot._CheckPath(point)) return false;
  const std::vector<dw::Vec3>& corners = bot.navMeshPath.corners;
  if (corners.empty() || glm::distance(corners.back(), point) > kEndsNear) return false;
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length <= kDetour * glm::distance(corners.front(), point) + kDetourSlack;
}

}  // namespace duskwell

#pragma once
// Scene queries against the physics world: rays and overlaps.
//
// Trigger colliders are ignored unless QueryTriggers::Collide is passed; this is the default
// for every query here. Rays starting inside a box, sphere, capsule or controller do not hit
// it; mesh colliders are hit from both sides. Queries first push transforms moved by code since
// the last step to the world (once per frame; see PhysicsSystem::SyncTransforms).
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/layers.h"

namespace dw {

class Scene;
class SceneObject;
class Collider;

enum class QueryTriggers : std::uint8_t { Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;   // valid for the current frame only
  SceneObject* object = nullptr;  // the collider's object
  Vec3 point{0, 0, 0};            // world hit point
  Vec3 normal{0, 0, 0};           // unit surface normal facing the ray
  float distance = 0;             // from the origin [m]
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // First hit along the ray within maxDistance (infinity allowed). `direction` need not be unit
  // length; a zero direction hits nothing. Only colliders on layers in `layerMask` count.
  static bool Raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      std::uint32_t layerMask = Layers::kDefaultRaycast,
                      QueryTriggers triggers = QueryTriggers::Ignore);
  // Every collider on the ray, nearest first, one hit per collider.
  static std::vector<RaycastHit> RaycastAll(Scene& scene, const Vec3& origin, const Vec3& direction,
                                            float maxDistance, std::uint32_t layerMask = Layers::kDefaultRaycast,
                                            QueryTriggers triggers = QueryTriggers::Ignore);
  // Colliders overlapping the sphere, in the order they joined the world.
  static std::vector<Collider*> OverlapSphere(Scene& scene, const Vec3& center, float radius,
                                              std::uint32_t layerMask = Layers::kAll,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
};

}  // namespace dw

#pragma once
// Private to engine/physics: the sweep-and-slide motion of a character controller.
#include "engine/core/math.h"
#include "engine/physics/character_controller.h"

namespace dw {

class PhysicsWorld;
struct ColliderBody;

struct MoveSettings {
  float skin = 0.08f;      // gap kept to surfaces [m]
  float stepOffset = 0.3f; // [m]
  float cosSlope = 0.7071f;  // cosine of the slope limit
  bool mayStep = true;     // standing on something and not rising
};

struct MoveResult {
  Vec3 center{0, 0, 0};  // where the capsule centre ends
  CollisionFlags flags = CollisionFlags::None;
};

// Moves the capsule of `self` (a controller in `world`) from `center` by `motion`.
MoveResult SolveMove(PhysicsWorld& world, ColliderBody& self, const Vec3& center, const Vec3& motion,
                     const MoveSettings& settings);

}  // namespace dw

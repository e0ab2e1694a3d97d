/*
 * Moves an upright capsule through the physics world and writes the result back to the object's
 * transform. Move syncs the world, solves from the capsule centre, places the body at the new
 * position, then stores the flags and velocity that the next call and the getters read.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/controller_motion.h"
#include "engine/physics/physics_world.h"

namespace dw {

ShapeDesc CharacterController::Shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  d.direction = 1;
  d.upright = true;
  return d;
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
  ColliderBody* b = Body();
  if (!b || !IsActiveAndEnabled()) return CollisionFlags::None;
  PhysicsWorld& world = *b->world;
  world.SyncIfStale();
  if (!b->object) return CollisionFlags::None;
  Transform& t = GetTransform();
  const Vec3 start = t.Position();
  const Vec3 offset = t.Rotation() * ShapeOffset(b->desc, b->scale);
  MoveSettings s;
  s.skin = std::max(skinWidth, 0.001f);
  s.stepOffset = std::max(stepOffset, 0.0f);
  s.cosSlope = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  // Reads the flags of the previous Move, so it must run before they are overwritten. A first or
  // rising Move never steps.
  s.mayStep = IsGrounded() && motion.y <= 0;
  const MoveResult r = SolveMove(world, *b, start + offset, motion, s);
  t.SetPosition(r.center - offset);
  world.Place(*b);
  flags_ = r.flags;
  // Measured from the position reached, so blocked motion lowers it: 0.1 m in 0.02 s gives 5 m/s.
  velocity_ = Time::deltaTime > 0 ? (t.Position() - start) / Time::deltaTime : Vec3(0);
  return flags_;
}

}  // namespace dw

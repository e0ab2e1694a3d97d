/*
 * Forwards the scene system's calls to the PhysicsWorld it creates and owns, converting vectors to
 * and from Bullet's type on the way.
 */
#include "engine/physics/physics_system.h"

#include "engine/physics/physics_world.h"

namespace dw {

PhysicsSystem::PhysicsSystem(Scene& scene) : world_(std::make_unique<PhysicsWorld>(scene)) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(float dt) { world_->Step(dt); }

void PhysicsSystem::SyncTransforms() { world_->Sync(); }

Vec3 PhysicsSystem::Gravity() const { return FromBt(world_->Dynamics().getGravity()); }

void PhysicsSystem::SetGravity(const Vec3& g) {
  world_->Dynamics().setGravity(ToBt(g));
  // Bodies take the world's gravity when added; give it to those already there.
  btCollisionObjectArray& all = world_->Dynamics().getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i)
    if (btRigidBody* b = btRigidBody::upcast(all[i]); b && !(b->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
      b->setGravity(ToBt(g));
      // Setting gravity does not wake a sleeping body, so without this one at rest would ignore
      // the change until something else woke it.
      b->activate(true);
    }
}

}  // namespace dw

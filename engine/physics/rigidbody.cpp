/*
 * Passes the component's motion calls on to its Bullet body through state_, which is null while
 * the component is in no world. Enabling adds the component to the scene's PhysicsWorld;
 * disabling, destroying and the destructor take it out. Between joining the world and getting a
 * body, velocities are held in the pending fields.
 */
#include "engine/physics/rigidbody.h"

#include "engine/object/scene.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"

namespace dw {

Rigidbody::~Rigidbody() {
  if (state_) state_->world->RemoveRigidbody(*this);
}

void Rigidbody::OnEnable() { GetScene().System<PhysicsSystem>().World().AddRigidbody(*this); }

void Rigidbody::OnDisable() {
  if (state_) state_->world->RemoveRigidbody(*this);
}

void Rigidbody::OnDestroy() {
  if (state_) state_->world->RemoveRigidbody(*this);
}

Vec3 Rigidbody::Velocity() const {
  // The getter goes by the current isKinematic flag, the setters by how the body was built, as the
  // two can differ after a change at run time.
  if (!state_ || isKinematic) return Vec3(0);
  return state_->body ? FromBt(state_->body->getLinearVelocity()) : state_->pendingVelocity;
}

void Rigidbody::SetVelocity(const Vec3& v) {
  if (!state_) return;
  state_->pendingVelocity = v;
  if (state_->body && !state_->builtKinematic) {
    state_->body->setLinearVelocity(ToBt(v));
    // Bullet does not wake a sleeping body when its velocity is set; without this it would stay
    // put.
    state_->body->activate(true);
  }
}

Vec3 Rigidbody::AngularVelocity() const {
  if (!state_ || isKinematic) return Vec3(0);
  return state_->body ? FromBt(state_->body->getAngularVelocity()) : state_->pendingAngular;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (!state_) return;
  state_->pendingAngular = w;
  if (state_->body && !state_->builtKinematic) {
    state_->body->setAngularVelocity(ToBt(w));
    state_->body->activate(true);
  }
}

void Rigidbody::AddImpulse(const Vec3& impulse) {
  // Nothing is kept for later: an impulse given before the body exists is dropped, unlike a
  // velocity.
  if (!state_ || !state_->body || state_->builtKinematic) return;
  state_->body->applyCentralImpulse(ToBt(impulse));
  state_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  return state_ && state_->body && !state_->builtKinematic && !state_->body->isActive();
}

}  // namespace dw

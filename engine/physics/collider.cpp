/*
 * Ties a collider component to its body in the physics world. Enabling registers it; disabling,
 * destroying and the destructor remove it, each guarded by body_ because that is null while
 * unregistered. Bounds needs that body and its built shape, and otherwise returns an empty box.
 */
#include "engine/physics/collider.h"

#include "engine/object/scene.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace dw {

Collider::~Collider() {
  if (body_) body_->world->RemoveCollider(*this, false);
}

const std::string& Collider::Tag() const { return Object().Tag(); }

int Collider::Layer() const { return Object().Layer(); }

Rigidbody* Collider::AttachedRigidbody() const { return Object().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { GetScene().System<PhysicsSystem>().World().AddCollider(*this); }

void Collider::OnDisable() { Leave(); }

void Collider::OnDestroy() { Leave(); }

void Collider::Leave() {
  if (body_) body_->world->RemoveCollider(*this, true);
}

BoundingBox Collider::Bounds() const {
  const Transform& t = GetTransform();
  if (!body_ || !body_->shape) return {t.Position(), Vec3(0)};
  btTransform world;
  // A body joined to a rigid body applies the shape offset in the object's rotated frame; others
  // use the physics world's own standalone placement.
  if (body_->joined && body_->joined->body) {
    btTransform local = btTransform::getIdentity();
    local.setOrigin(ToBt(ShapeOffset(body_->desc, body_->scale)));
    world = btTransform(ToBt(t.Rotation()), ToBt(t.Position())) * local;
  } else {
    world = PhysicsWorld::StandaloneTransform(*body_, t.Position(), t.Rotation());
  }
  btVector3 lo, hi;
  body_->shape->getAabb(world, lo, hi);
  // Corners become centre and half size: y from 1 to 4 gives centre 2.5 and extent 1.5.
  return {FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
}

}  // namespace dw

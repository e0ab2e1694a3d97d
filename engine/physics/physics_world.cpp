/*
 * Keeps a Bullet world in step with the colliders and rigid bodies of one scene. A collider
 * becomes either a collision object of its own or a child in the compound of the rigid body on its
 * object. Step pushes transforms and changed settings in through Sync, advances the simulation,
 * copies active dynamic bodies back with WriteBack and then updates the triggers. Sync finds
 * changes by comparing live values with copies kept from the last build or placement, so code that
 * builds or moves something must refresh those copies.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"

namespace dw {
namespace {

bool IsDynamicBody(const btCollisionObject* o) {
  return o->getInternalType() == btCollisionObject::CO_RIGID_BODY && !o->isStaticOrKinematicObject();
}

// The solver only needs pairs with a dynamic body; trigger overlaps are found by queries.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Besides triggers this drops rigid bodies without a collider, which RebuildBody marks as
    // having no contact response.
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    return IsDynamicBody(a) || IsDynamicBody(b);
  }
};

bool SamePlacement(const Vec3& p, const Quat& r, const Vec3& p2, const Quat& r2) {
  return p == p2 && r == r2;
}

// Tolerance for transforms that went through the object and came back.
bool NearPlacement(const Vec3& p, const Quat& r, const Vec3& p2, const Quat& r2) {
  // The absolute value is needed because q and -q are the same rotation. The dot product is the
  // cosine of half the angle between them, so turns below about 0.16 degrees count as equal.
  return glm::length(p - p2) < 1e-5f && std::abs(glm::dot(r, r2)) > 1 - 1e-6f;
}

btTransform MakeTransform(const Vec3& p, const Quat& r) { return btTransform(ToBt(r), ToBt(p)); }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The world keeps raw pointers to the four objects passed in, so they have to outlive it.
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  // Static colliders sleep (as Bullet does for static bodies) and get a new box only when Place
  // moves them, instead of every one being re-boxed on every step.
  dynamics_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<PairFilter>();
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  dynamics_->setGravity(btVector3(0, -9.81f, 0));
}

PhysicsWorld::~PhysicsWorld() {
  // Components die before the scene's systems, so these lists are normally empty already.
  for (auto& b : bodies_)
    if (b->body) dynamics_->removeRigidBody(b->body.get());
  for (auto& c : colliders_)
    if (c->object) dynamics_->removeCollisionObject(c->object.get());
  bodies_.clear();
  colliders_.clear();
  dynamics_.reset();
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o) {
  if (!o) return nullptr;
  // The user index must be checked before the cast, as the user pointer leads to a Collider under
  // one tag and to a RigidBodyState under the other.
  if (o->getUserIndex() == kTagCollider) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() == kTagRigidbody) {
    const auto* s = static_cast<const RigidBodyState*>(o->getUserPointer());
    return s->parts.empty() ? nullptr : s->parts.front()->owner;
  }
  return nullptr;
}

const ColliderBody* PhysicsWorld::StandaloneBody(const btCollisionObject* o) {
  if (!o || o->getUserIndex() != kTagCollider) return nullptr;
  return static_cast<const Collider*>(o->getUserPointer())->Body();
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, const btCollisionShape* shape) {
  // A hit that reports the whole compound, or the placeholder sphere with no user pointer, falls
  // through to the first part, or to null when the body has no parts.
  if (o && o->getUserIndex() == kTagRigidbody && shape && shape != o->getCollisionShape() && shape->getUserPointer())
    return static_cast<Collider*>(shape->getUserPointer());
  return ColliderOf(o);
}

btTransform PhysicsWorld::StandaloneTransform(const ColliderBody& b, const Vec3& position, const Quat& rotation) {
  // The offset turns with the object even for an upright shape; only the shape's own rotation is
  // dropped below.
  const Vec3 origin = position + rotation * ShapeOffset(b.desc, b.scale);
  return b.desc.upright ? btTransform(btQuaternion::getIdentity(), ToBt(origin)) : MakeTransform(origin, rotation);
}

RigidBodyState* PhysicsWorld::JoinTarget(const ColliderBody& b, bool trigger) const {
  // Triggers and controllers never join a body. A Rigidbody that is not registered yet has a null
  // state_, so its colliders stand alone until AddRigidbody rebuilds them.
  if (trigger || b.controller) return nullptr;
  Rigidbody* rb = b.owner->Object().GetComponent<Rigidbody>();
  return rb ? rb->state_ : nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.body_) return;
  auto owned = std::make_unique<ColliderBody>();
  ColliderBody* b = owned.get();
  b->world = this;
  b->owner = &c;
  // Ids only grow and are not reused, so a collider that leaves and comes back sorts after those
  // that stayed.
  b->id = nextId_++;
  b->controller = dynamic_cast<CharacterController*>(&c) != nullptr;
  c.body_ = b;
  colliders_.push_back(std::move(owned));
  Build(*b);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool notify) {
  ColliderBody* b = c.body_;
  if (!b) return;
  c.body_ = nullptr;  // notifications below may try to remove it again
  triggers_.Forget(*b, notify);
  Unbuild(*b);
  // The position is looked up only now, since handlers run by Forget could have changed the list.
  colliders_.erase(std::find_if(colliders_.begin(), colliders_.end(), [b](auto& p) { return p.get() == b; }));
}

// Stores every input it builds from in `b`, because Sync decides whether to rebuild by comparing
// against them.
void PhysicsWorld::Build(ColliderBody& b) {
  Collider& c = *b.owner;
  Transform& t = c.GetTransform();
  b.desc = c.Shape();
  b.scale = t.LossyScale();
  b.trigger = !b.controller && c.isTrigger;
  RigidBodyState* target = JoinTarget(b, b.trigger);
  b.joinTarget = target;
  b.joinEpoch = bodyEpoch_;
  BuiltShape built = BuildShape(b.desc, b.scale, target && !target->owner->isKinematic, meshes_, c.Object().Name());
  b.shape = std::move(built.shape);
  b.mesh = std::move(built.mesh);
  // Set even when there is no shape, otherwise Sync would try to build a shapeless collider again
  // on each call.
  b.built = true;
  if (!b.shape) return;
  b.shape->setUserPointer(&c);
  if (target) {
    b.joined = target;
    target->parts.push_back(&b);
    // Joining rebuilds the whole body, as its mass properties depend on all parts. The collider
    // gets no object of its own, so Place ignores it.
    RebuildBody(*target);
    return;
  }
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(b.shape.get());
  o->setUserPointer(&c);
  o->setUserIndex(kTagCollider);
  int flags = o->getCollisionFlags();
  if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= b.controller ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  o->setCollisionFlags(flags);
  // With forced box updates off, a sleeping object keeps the box it got when it was added or
  // placed. A controller is kept awake instead.
  if (b.controller)
    o->forceActivationState(DISABLE_DEACTIVATION);
  else
    o->setActivationState(ISLAND_SLEEPING);
  b.placedStamp = t.ChangeStamp();
  b.placedPosition = t.Position();
  b.placedRotation = t.Rotation();
  // Has to come before the object is added, because its broadphase box is computed from this
  // transform at that point.
  o->setWorldTransform(StandaloneTransform(b, b.placedPosition, b.placedRotation));
  // The pair cache asks PairFilter instead of comparing these groups, so they do not decide which
  // pairs are kept.
  dynamics_->addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
  // Incremented first, so the stamp exceeds any count read before: a caller that read 7 finds 8
  // here and knows the collider was placed since.
  b.placedAt = ++placeCount_;
  b.object = std::move(o);
}

// Takes the collider out of Bullet but keeps its record and id, so Build can follow directly. At
// most one of `object` and `joined` is set.
void PhysicsWorld::Unbuild(ColliderBody& b) {
  if (b.object) {
    dynamics_->removeCollisionObject(b.object.get());
    b.object.reset();
  }
  if (RigidBodyState* s = b.joined) {
    b.joined = nullptr;
    s->parts.erase(std::remove(s->parts.begin(), s->parts.end(), &b), s->parts.end());
    RebuildBody(*s);  // before the shape goes: the old compound points at it
  }
  b.shape.reset();
  b.mesh.reset();
  b.joinTarget = nullptr;
  b.built = false;
}

void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
  if (rb.state_) return;
  // Makes Sync look up the join target of each collider again.
  ++bodyEpoch_;
  auto owned = std::make_unique<RigidBodyState>();
  RigidBodyState* s = owned.get();
  s->world = this;
  s->owner = &rb;
  rb.state_ = s;
  bodies_.push_back(std::move(owned));
  // Runs with no parts yet, so the body starts on the placeholder. Each collider that joins below
  // rebuilds it once more: two solid colliders mean three builds.
  RebuildBody(*s);
  // Colliders already on the object now become its shape.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderBody& b = *colliders_[i];
    if (&b.owner->Object() == &rb.Object() && JoinTarget(b, b.trigger) == s) {
      Unbuild(b);
      Build(b);
    }
  }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
  RigidBodyState* s = rb.state_;
  if (!s) return;
  ++bodyEpoch_;
  // Cleared before the loop so that JoinTarget finds no body and Build makes the colliders
  // standalone.
  rb.state_ = nullptr;
  RemoveBody(*s);
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderBody& b = *colliders_[i];
    // Tests joinTarget rather than joined so that shapeless colliders are included; otherwise they
    // would keep a pointer to the state freed below.
    if (b.joinTarget != s) continue;
    b.joined = nullptr;  // the compound is gone already
    Unbuild(b);
    Build(b);  // standalone from now on
  }
  bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [s](auto& p) { return p.get() == s; }));
}

void PhysicsWorld::RemoveBody(RigidBodyState& s) {
  if (s.body) {
    // Kept so that RebuildBody can hand the motion to the next body; a dynamic body does not stop
    // when its mass or colliders change.
    s.pendingVelocity = FromBt(s.body->getLinearVelocity());
    s.pendingAngular = FromBt(s.body->getAngularVelocity());
    dynamics_->removeRigidBody(s.body.get());
  }
  // The body goes before the compound it points at.
  s.body.reset();
  s.compound.reset();
}

void PhysicsWorld::RebuildBody(RigidBodyState& s) {
  RemoveBody(s);
  Rigidbody& rb = *s.owner;
  s.compound = std::make_unique<btCompoundShape>();
  for (ColliderBody* part : s.parts) {
    btTransform local = btTransform::getIdentity();
    local.setOrigin(ToBt(ShapeOffset(part->desc, part->scale)));
    s.compound->addChildShape(local, part->shape.get());
  }
  const bool empty = s.parts.empty();
  if (empty) {
    if (!s.placeholder) s.placeholder = std::make_unique<btSphereShape>(0.01f);
    s.compound->addChildShape(btTransform::getIdentity(), s.placeholder.get());
  }
  // Bullet takes mass 0 as immovable, so a dynamic body with zero or negative mass is simulated
  // with 0.001.
  const float mass = std::max(rb.mass, 0.001f);
  const bool kinematic = rb.isKinematic;
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    // Without colliders the inertia is a fixed share of the mass, 0.02 per axis for mass 2,
    // because the tiny placeholder would give almost none.
    if (empty)
      inertia = btVector3(1, 1, 1) * mass * 0.01f;
    else
      s.compound->calculateLocalInertia(mass, inertia);
  }
  btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, s.compound.get(), inertia);
  info.m_friction = 0.6f;
  info.m_restitution = 0;
  info.m_angularDamping = 0.05f;
  s.body = std::make_unique<btRigidBody>(info);
  s.body->setUserPointer(&s);
  s.body->setUserIndex(kTagRigidbody);
  const Transform& t = rb.GetTransform();
  s.writtenPosition = t.Position();
  s.writtenRotation = t.Rotation();
  const btTransform placed = MakeTransform(s.writtenPosition, s.writtenRotation);
  s.body->setWorldTransform(placed);
  s.body->setInterpolationWorldTransform(placed);
  int flags = s.body->getCollisionFlags();
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;  // touches nothing, rays miss it
  s.body->setCollisionFlags(flags);
  if (kinematic) s.body->forceActivationState(DISABLE_DEACTIVATION);
  // Must be set before addRigidBody, which gives the world's gravity to dynamic bodies without
  // this flag.
  if (!rb.useGravity) s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  dynamics_->addRigidBody(s.body.get());
  if (!rb.useGravity) s.body->setGravity(btVector3(0, 0, 0));
  if (!kinematic) {
    s.body->setLinearVelocity(ToBt(s.pendingVelocity));
    s.body->setAngularVelocity(ToBt(s.pendingAngular));
  }
  // Holds the unclamped value. With the clamped one, a mass of 0 would differ from 0.001 in every
  // Sync and rebuild the body each time.
  s.builtMass = rb.mass;
  s.builtKinematic = kinematic;
  s.builtGravity = rb.useGravity;
  s.dirty = false;
}

void PhysicsWorld::Place(ColliderBody& b) {
  if (!b.object) return;
  const Transform& t = b.owner->GetTransform();
  b.placedStamp = t.ChangeStamp();
  b.placedPosition = t.Position();
  b.placedRotation = t.Rotation();
  b.object->setWorldTransform(StandaloneTransform(b, b.placedPosition, b.placedRotation));
  // The object may be asleep, and Bullet's step refreshes the boxes of active objects only.
  dynamics_->updateSingleAabb(b.object.get());
  b.placedAt = ++placeCount_;
}

// Works in three passes whose order matters: the first marks parts and bodies that are out of
// date, the second rebuilds or moves colliders, and the third handles bodies once their parts are
// final.
void PhysicsWorld::Sync() {
  syncedFrame_ = Time::frameCount;
  syncedTime_ = Time::time;
  for (auto& s : bodies_) {
    const Rigidbody& rb = *s->owner;
    if (rb.mass != s->builtMass || rb.isKinematic != s->builtKinematic) s->dirty = true;
    // A kinematic switch changes whether meshes are hulls: the parts rebuild with the body.
    if (rb.isKinematic != s->builtKinematic)
      for (ColliderBody* part : s->parts) part->built = false;
  }
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderBody& b = *colliders_[i];
    const Collider& c = *b.owner;
    const Transform& t = c.GetTransform();
    const bool trigger = !b.controller && c.isTrigger;
    // Which rigid body a collider joins can only change when the set of bodies does.
    if (b.joinEpoch != bodyEpoch_ && JoinTarget(b, trigger) == b.joinTarget) b.joinEpoch = bodyEpoch_;
    // A joined collider's stamp is not refreshed, so it can keep reading as moved; that only costs
    // a scale comparison, since its body carries the position.
    const bool moved = t.ChangeStamp() != b.placedStamp;
    // An epoch that still differs here means the lookup above found another rigid body.
    if (!b.built || trigger != b.trigger || b.joinEpoch != bodyEpoch_ || (moved && t.LossyScale() != b.scale) ||
        !(c.Shape() == b.desc)) {
      Unbuild(b);
      Build(b);
      continue;
    }
    if (b.object && moved) {
      const Vec3 p = t.Position();
      const Quat& r = t.Rotation();
      // The stamp can change while the world placement does not. Taking over the new stamp alone
      // leaves placedAt untouched, so readers of PlaceCount see no move.
      if (SamePlacement(p, r, b.placedPosition, b.placedRotation))
        b.placedStamp = t.ChangeStamp();
      else
        Place(b);
    }
  }
  for (auto& sp : bodies_) {
    RigidBodyState& s = *sp;
    // Rebuilding a joined part above has already rebuilt its body and cleared the flag, so this
    // catches bodies whose parts did not change.
    if (s.dirty) RebuildBody(s);
    const Rigidbody& rb = *s.owner;
    if (rb.useGravity != s.builtGravity) {
      s.builtGravity = rb.useGravity;
      if (rb.useGravity) {
        s.body->setFlags(s.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        s.body->setGravity(dynamics_->getGravity());
      } else {
        // The flag also keeps PhysicsSystem::SetGravity from giving this body the world's gravity
        // again.
        s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        s.body->setGravity(btVector3(0, 0, 0));
      }
      s.body->activate(true);
    }
    const Transform& t = rb.GetTransform();
    const Vec3 p = t.Position();
    const Quat r = t.Rotation();
    // A kinematic body follows even the smallest change. A dynamic one needs a real move by code,
    // because this path overrides the simulated transform and wakes the body.
    const bool moved = s.builtKinematic ? !SamePlacement(p, r, s.writtenPosition, s.writtenRotation)
                                        : !NearPlacement(p, r, s.writtenPosition, s.writtenRotation);
    if (!moved) continue;
    const btTransform placed = MakeTransform(p, r);
    s.body->setWorldTransform(placed);
    // Set together with the world transform so that Bullet sees no jump between the two to derive
    // a velocity from.
    s.body->setInterpolationWorldTransform(placed);
    if (!s.builtKinematic) s.body->activate(true);
    dynamics_->updateSingleAabb(s.body.get());
    s.writtenPosition = p;
    s.writtenRotation = r;
  }
}

void PhysicsWorld::SyncIfStale() {
  // The Sync inside Step counts as well, so a transform changed later in the same frame and at the
  // same time stays unseen until Sync is called directly.
  if (Time::frameCount != syncedFrame_ || Time::time != syncedTime_) Sync();
}

void PhysicsWorld::WriteBack() {
  for (auto& sp : bodies_) {
    RigidBodyState& s = *sp;
    if (!s.body || s.builtKinematic || !s.body->isActive()) continue;
    const btTransform& w = s.body->getWorldTransform();
    Transform& t = s.owner->GetTransform();
    t.SetPosition(FromBt(w.getOrigin()));
    t.SetRotation(FromBt(w.getRotation()));
    // Read back from the object instead of taken from Bullet, so the next Sync compares with what
    // the object really returns after rounding.
    s.writtenPosition = t.Position();
    s.writtenRotation = t.Rotation();
  }
}

void PhysicsWorld::Step(float dt) {
  Sync();
  // With zero substeps Bullet advances once by exactly dt and neither accumulates nor interpolates
  // time; a dt of 0.02 is one step of 0.02 s.
  dynamics_->stepSimulation(dt, 0, dt);
  WriteBack();
  // Comes after WriteBack so that trigger handlers find the objects at their new positions.
  triggers_.Update(*this);
}

}  // namespace dw

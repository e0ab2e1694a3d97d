#include "engine/physics/controller_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace dw {
namespace {

constexpr float kEpsilon = 1e-5f;  // motion shorter than this is none [m]
constexpr int kSlideIterations = 4;
constexpr int kPushOutIterations = 4;
constexpr float kCeilingNormalY = -0.5f;  // side hits facing further down than this are ceilings
constexpr float kProbeInset = 0.01f;      // surface probes start this far beyond a contact [m]
constexpr float kProbeHeight = 0.04f;     // ... and this far above it [m]
constexpr float kSameSurface = 0.99f;     // contact and surface normals this close: not an edge

// What stops a controller: solid colliders other than itself and what it carries.
bool Blocks(const btCollisionObject* o, const btCollisionObject* self, const Transform& selfTransform) {
  if (o == self || PhysicsWorld::IsTrigger(o)) return false;
  const Collider* c = PhysicsWorld::ColliderOf(o);
  return c && !c->GetTransform().IsChildOf(selfTransform);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  const Transform* selfTransform;
  btVector3 dir;

  SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* s, const Transform* st)
      : ClosestConvexResultCallback(from, to), self(s), selfTransform(st), dir((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, *selfTransform);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we slide along or move away from do not stop us.
    if (n.dot(dir) > -1e-3f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct PushOutCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  const Transform* selfTransform;
  float deepest = 0;  // most negative distance seen
  btVector3 normal{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, *selfTransform);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float d = cp.getDistance();
    if (d < deepest) {
      deepest = d;
      // The normal points from body 1 to body 0.
      normal = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
};

struct SweepHit {
  bool hit = false;
  float distance = 0;  // along the sweep [m]
  Vec3 normal{0, 1, 0};  // contact normal: on an edge it points from the edge to the capsule
  Vec3 point{0, 0, 0};
};

struct ProbeCallback : btCollisionWorld::ClosestRayResultCallback {
  const btCollisionObject* self;
  const Transform* selfTransform;
  ProbeCallback(const btVector3& a, const btVector3& b, const btCollisionObject* s, const Transform* st)
      : ClosestRayResultCallback(a, b), self(s), selfTransform(st) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, *selfTransform);
  }
};

class Sweeper {
 public:
  Sweeper(PhysicsWorld& world, ColliderBody& self)
      : world_(world), self_(self), shape_(static_cast<const btConvexShape*>(self.shape.get())) {}

  // Casts the capsule from `from` along `delta`, `extra` further than its length.
  [[nodiscard]] SweepHit Cast(const Vec3& from, const Vec3& delta, float extra) const {
    SweepHit out;
    const float length = glm::length(delta);
    if (length < kEpsilon) return out;
    const Vec3 dir = delta / length;
    const float total = length + extra;
    const btVector3 a = ToBt(from);
    const btVector3 b = ToBt(from + dir * total);
    SweepCallback cb(a, b, self_.object.get(), &self_.owner->GetTransform());
    world_.Dynamics().convexSweepTest(shape_, btTransform(btQuaternion::getIdentity(), a),
                                      btTransform(btQuaternion::getIdentity(), b), cb);
    if (!cb.hasHit()) return out;
    out.hit = true;
    out.distance = cb.m_closestHitFraction * total;
    const Vec3 n = FromBt(cb.m_hitNormalWorld);
    const float nl = glm::length(n);
    out.normal = nl > 1e-6f ? n / nl : -dir;
    out.point = FromBt(cb.m_hitPointWorld);
    return out;
  }

  // Normal of the surface right at a contact point: tells the top of a step (whose edge the
  // capsule touches with a slanted contact normal) from a real slope. Probes just beyond the
  // point, away from the capsule's axis; the contact normal when nothing is there.
  [[nodiscard]] Vec3 SurfaceNormal(const SweepHit& h, const Vec3& center) const {
    Vec3 away(h.point.x - center.x, 0, h.point.z - center.z);
    const float al = glm::length(away);
    away = al > 1e-5f ? away / al : Vec3(0);
    const Vec3 from = h.point + away * kProbeInset + Vec3(0, kProbeHeight, 0);
    const btVector3 a = ToBt(from);
    const btVector3 b = ToBt(from - Vec3(0, 2 * kProbeHeight, 0));
    ProbeCallback cb(a, b, self_.object.get(), &self_.owner->GetTransform());
    world_.Dynamics().rayTest(a, b, cb);
    if (!cb.hasHit()) return h.normal;
    const Vec3 n = FromBt(cb.m_hitNormalWorld);
    const float nl = glm::length(n);
    return nl > 1e-6f ? n / nl : h.normal;
  }

  // Capsule centre to its lowest point [m].
  [[nodiscard]] float HalfHeight() const {
    const auto* c = static_cast<const btCapsuleShape*>(shape_);
    return c->getHalfHeight() + c->getRadius();
  }

  // Moves the capsule out of whatever it overlaps (placed into geometry, a door swung into it).
  [[nodiscard]] Vec3 PushOut(Vec3 center, float skin) const {
    btCollisionObject& o = *self_.object;
    for (int i = 0; i < kPushOutIterations; ++i) {
      o.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
      PushOutCallback cb;
      cb.self = &o;
      cb.selfTransform = &self_.owner->GetTransform();
      world_.Dynamics().contactTest(&o, cb);
      if (cb.deepest > -1e-4f || cb.normal.length2() < 1e-12f) break;
      center += FromBt(cb.normal.normalized()) * (-cb.deepest + skin * 0.5f);
    }
    return center;
  }

 private:
  PhysicsWorld& world_;
  ColliderBody& self_;
  const btConvexShape* shape_;
};

struct Attempt {
  Vec3 center{0, 0, 0};
  CollisionFlags flags = CollisionFlags::None;
  bool badStep = false;  // landed on a slope too steep to stand on, or higher than a step
};

// Up by the step (and any upward motion), across with sliding, then down again.
Attempt Try(const Sweeper& s, Vec3 p, const Vec3& motion, float step, const MoveSettings& m) {
  Attempt out;
  const float startFeet = p.y - s.HalfHeight();
  const float up = std::max(motion.y, 0.0f);
  const float down = std::max(-motion.y, 0.0f);
  const Vec3 across(motion.x, 0, motion.z);

  float lifted = 0;
  if (const float rise = step + up; rise > kEpsilon) {
    const SweepHit h = s.Cast(p, Vec3(0, rise, 0), m.skin);
    const float travel = h.hit ? std::clamp(h.distance - m.skin, 0.0f, rise) : rise;
    p.y += travel;
    if (h.hit && up > 0) out.flags |= CollisionFlags::Above;
    lifted = std::max(0.0f, travel - up);
  }

  Vec3 rest = across;
  for (int i = 0; i < kSlideIterations && glm::length(rest) > kEpsilon; ++i) {
    const float length = glm::length(rest);
    const Vec3 dir = rest / length;
    const SweepHit h = s.Cast(p, rest, m.skin);
    if (!h.hit) {
      p += rest;
      break;
    }
    const float travel = std::clamp(h.distance - m.skin, 0.0f, length);
    p += dir * travel;
    Vec3 left = dir * (length - travel);
    const Vec3 n = h.normal;
    if (n.y > m.cosSlope && glm::dot(s.SurfaceNormal(h, p), n) > kSameSurface) {
      left -= n * glm::dot(left, n);  // a walkable slope (not a ledge's edge): follow it
    } else {
      out.flags |= n.y < kCeilingNormalY ? CollisionFlags::Above : CollisionFlags::Sides;
      Vec3 flat(n.x, 0, n.z);
      const float fl = glm::length(flat);
      if (fl < 1e-4f) break;
      flat /= fl;
      left -= flat * glm::dot(left, flat);  // slide along the wall, never up it
      left.y = 0;
    }
    if (glm::dot(left, across) <= kEpsilon) break;
    rest = left;
  }

  Vec3 fall(0, -(lifted + down), 0);
  for (int i = 0; i < kSlideIterations && glm::length(fall) > kEpsilon; ++i) {
    const float length = glm::length(fall);
    const Vec3 dir = fall / length;
    const SweepHit h = s.Cast(p, fall, m.skin);
    if (!h.hit) {
      p += fall;
      break;
    }
    const float travel = std::clamp(h.distance - m.skin, 0.0f, length);
    p += dir * travel;
    const Vec3 n = h.normal;
    if (n.y > m.cosSlope || s.SurfaceNormal(h, p).y > m.cosSlope) {
      out.flags |= CollisionFlags::Below;
      // Resting on something higher than a step above where the feet started (an edge the
      // capsule's side hangs on) undoes the step.
      if (step > 0 && h.point.y > startFeet + m.stepOffset + kEpsilon) out.badStep = true;
      break;
    }
    out.flags |= n.y > 1e-3f ? CollisionFlags::Below : CollisionFlags::Sides;
    out.badStep = step > 0;
    // Too steep to stand on: slide down it with what is left.
    Vec3 left = dir * (length - travel);
    left -= n * glm::dot(left, n);
    if (left.y > -kEpsilon) break;
    fall = left;
  }
  out.center = p;
  return out;
}

}  // namespace

MoveResult SolveMove(PhysicsWorld& world, ColliderBody& self, const Vec3& center, const Vec3& motion,
                     const MoveSettings& settings) {
  const Sweeper sweeper(world, self);
  const Vec3 start = sweeper.PushOut(center, settings.skin);
  const bool across = motion.x * motion.x + motion.z * motion.z > kEpsilon * kEpsilon;
  const float step = settings.mayStep && across ? settings.stepOffset : 0.0f;
  Attempt a = Try(sweeper, start, motion, step, settings);
  // A step that ends on something too steep or too high: walk as if there were no step.
  if (step > 0 && a.badStep) a = Try(sweeper, start, motion, 0, settings);
  return {a.center, a.flags};
}

}  // namespace dw

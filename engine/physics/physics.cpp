#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/object/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/penetration_collector.h"
#include "engine/physics/physics_world.h"

namespace dw {
namespace {

constexpr float kLongestRay = 10000;  // what "infinity" becomes [m]: float precision ends there anyway

struct QueryFilter {
  std::uint32_t mask;
  bool triggers;
  [[nodiscard]] bool Accept(const btCollisionObject* o) const {
    const Collider* c = PhysicsWorld::ColliderOf(o);
    if (!c) return false;
    if (!triggers && PhysicsWorld::IsTrigger(o)) return false;
    const int layer = c->Layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
  }
};

struct RayHitRecord {
  const btCollisionObject* object;
  Collider* collider;
  float fraction;
  btVector3 normal;
};

// Collects every accepted hit along the ray. A closest-only ray keeps its one hit in `closest`
// rather than in `hits`, so Raycast allocates nothing.
struct RayCollector : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  btVector3 from;
  bool closestOnly;
  std::vector<RayHitRecord> hits;
  RayHitRecord closest{};

  RayCollector(QueryFilter f, const btVector3& origin, bool onlyClosest) : filter(f), from(origin), closestOnly(onlyClosest) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* o = r.m_collisionObject;
    Collider* c = PhysicsWorld::ColliderOf(o);
    if (o->getUserIndex() == kTagRigidbody && r.m_localShapeInfo) {
      const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
      const int child = r.m_localShapeInfo->m_triangleIndex;
      if (child >= 0 && child < compound->getNumChildShapes())
        c = PhysicsWorld::ColliderOf(o, compound->getChildShape(child));
    }
    if (!c) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_collisionObject = o;
    if (closestOnly) {
      closest = {o, c, r.m_hitFraction, n};
      m_closestHitFraction = r.m_hitFraction;
    } else {
      hits.push_back({o, c, r.m_hitFraction, n});
    }
    return m_closestHitFraction;
  }
};

// Boxes take Bullet's exact slab test in the box's frame: its general convex cast (subsimplex)
// iterates a GJK simplex for what is a plane test, and boxes are most of a level.
void RayBox(const btCollisionObject* o, const btVector3& from, const btVector3& to, RayCollector& cb) {
  const btTransform& t = o->getWorldTransform();
  const btVector3 h = static_cast<const btBoxShape*>(o->getCollisionShape())->getHalfExtentsWithMargin();
  btScalar fraction = cb.m_closestHitFraction;
  btVector3 normal(0, 0, 0);
  if (!btRayAabb(t.invXform(from), t.invXform(to), -h, h, fraction, normal)) return;
  if (cb.closestOnly && cb.closest.collider && fraction >= cb.m_closestHitFraction) return;
  btCollisionWorld::LocalRayResult r(o, nullptr, t.getBasis() * normal, fraction);
  cb.addSingleResult(r, true);
}

// Walks the broadphase trees depth first, the nearer child first. Bullet's own rayTest visits
// every node the whole ray crosses and runs the narrow phase on each body in tree order, so a
// closest hit pays for every wall behind the first; here a closest-only ray skips every node
// whose bounds start beyond its hit. Rays starting inside a solid skip it.
void CastRay(PhysicsWorld& w, const btVector3& from, const btVector3& dir, float length, RayCollector& cb) {
  struct Open {
    const btDbvtNode* node;
    btScalar entry;  // where the ray enters the node's bounds [m]; children never enter earlier
  };
  thread_local std::vector<Open> open;  // keeps its room: no allocation per ray
  open.clear();
  btVector3 inverse;
  unsigned signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    signs[i] = inverse[i] < 0;
  }
  const auto enters = [&](const btDbvtNode* n, btScalar& entry) {
    const btVector3 bounds[2] = {n->volume.Mins(), n->volume.Maxs()};
    return btRayAabb2(from, inverse, signs, bounds, entry, 0, length);
  };
  // PhysicsWorld always makes a btDbvtBroadphase: moving proxies in set 0, resting ones in set 1.
  auto& broadphase = static_cast<btDbvtBroadphase&>(*w.Dynamics().getBroadphase());
  for (const btDbvt& set : broadphase.m_sets) {
    btScalar entry = 0;
    if (set.m_root && enters(set.m_root, entry)) open.push_back({set.m_root, entry});
  }
  const btVector3 to = from + dir * length;
  const btTransform fromT(btMatrix3x3::getIdentity(), from), toT(btMatrix3x3::getIdentity(), to);
  while (!open.empty()) {
    const Open next = open.back();
    open.pop_back();
    if (cb.closestOnly && cb.closest.collider && next.entry > cb.m_closestHitFraction * length) continue;
    if (next.node->isinternal()) {
      Open a{next.node->childs[0], 0}, b{next.node->childs[1], 0};
      const bool hitA = enters(a.node, a.entry), hitB = enters(b.node, b.entry);
      if (hitA && hitB) {
        if (a.entry < b.entry) std::swap(a, b);
        open.push_back(a);
        open.push_back(b);  // the nearer one is walked first
      } else if (hitA || hitB) {
        open.push_back(hitA ? a : b);
      }
      continue;
    }
    auto* o = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(next.node->data)->m_clientObject);
    if (!cb.filter.Accept(o)) continue;
    if (PointInsideShape(*o->getCollisionShape(), o->getWorldTransform().invXform(from))) continue;
    if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
      RayBox(o, from, to, cb);
    else
      btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
  }
}

bool PrepareRay(const Vec3& direction, float maxDistance, Vec3& dir, float& length) {
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !(maxDistance > 0) || std::isnan(maxDistance)) return false;
  dir = direction / len;
  length = std::min(maxDistance, kLongestRay);
  return true;
}

RaycastHit MakeHit(const RayHitRecord& r, const Vec3& origin, const Vec3& dir, float length) {
  RaycastHit h;
  h.collider = r.collider;
  h.object = &r.collider->Object();
  h.distance = r.fraction * length;
  h.point = origin + dir * h.distance;
  Vec3 n = FromBt(r.normal);
  const float nl = glm::length(n);
  n = nl > 1e-12f ? n / nl : -dir;
  if (glm::dot(n, dir) > 0) n = -n;
  h.normal = n;
  return h;
}

PhysicsWorld& WorldOf(Scene& scene) {
  PhysicsWorld& w = scene.System<PhysicsSystem>().World();
  w.SyncIfStale();
  return w;
}

}  // namespace

bool Physics::Raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      std::uint32_t layerMask, QueryTriggers triggers) {
  Vec3 dir;
  float length;
  if (!PrepareRay(direction, maxDistance, dir, length)) return false;
  PhysicsWorld& w = WorldOf(scene);
  const btVector3 from = ToBt(origin);
  RayCollector cb({layerMask, triggers == QueryTriggers::Collide}, from, true);
  CastRay(w, from, ToBt(dir), length, cb);
  if (!cb.closest.collider) return false;
  hit = MakeHit(cb.closest, origin, dir, length);
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  Vec3 dir;
  float length;
  if (!PrepareRay(direction, maxDistance, dir, length)) return out;
  PhysicsWorld& w = WorldOf(scene);
  const btVector3 from = ToBt(origin);
  RayCollector cb({layerMask, triggers == QueryTriggers::Collide}, from, false);
  CastRay(w, from, ToBt(dir), length, cb);
  // Meshes report every triangle crossed: keep the nearest per collider.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RayHitRecord& a, const RayHitRecord& b) { return a.fraction < b.fraction; });
  for (const RayHitRecord& r : cb.hits) {
    if (std::any_of(out.begin(), out.end(), [&](const RaycastHit& h) { return h.collider == r.collider; })) continue;
    out.push_back(MakeHit(r, origin, dir, length));
  }
  return out;
}

namespace {
struct SphereOverlap : PenetrationCollector {
  QueryFilter filter;
  SphereOverlap(QueryFilter f, const btCollisionObject* s, std::vector<Collider*>& out)
      : PenetrationCollector(s, out), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
};
}  // namespace

std::vector<Collider*> Physics::OverlapSphere(Scene& scene, const Vec3& center, float radius, std::uint32_t layerMask,
                                              QueryTriggers triggers) {
  if (!(radius > 0)) return {};
  PhysicsWorld& w = WorldOf(scene);
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  std::vector<Collider*> found;
  SphereOverlap cb({layerMask, triggers == QueryTriggers::Collide}, &probe, found);
  w.Dynamics().contactTest(&probe, cb);
  std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) { return a->Body()->id < b->Body()->id; });
  return found;
}

}  // namespace dw

#pragma once
// Private to engine/physics: the colliders a probe object penetrates (not mere proximity), each
// once. Derived collectors say which broadphase proxies are tested (needsCollision).
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <vector>

#include "engine/physics/physics_world.h"

namespace dw {

struct PenetrationCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  std::vector<Collider*>& found;  // cleared here; callers may keep it between probes

  PenetrationCollector(const btCollisionObject* probe, std::vector<Collider*>& out) : self(probe), found(out) {
    found.clear();
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() >= 0) return 0;
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
    Collider* c = PhysicsWorld::ColliderOf(other->getCollisionObject(), other->getCollisionShape());
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

}  // namespace dw

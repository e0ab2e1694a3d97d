#pragma once
// Private to engine/physics: the Bullet side of one scene's physics. Game code never includes it.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/shapes.h"
#include "engine/physics/trigger_tracker.h"

namespace dw {

class Scene;
class Rigidbody;
class PhysicsWorld;
struct RigidBodyState;

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// What a btCollisionObject's user index says its user pointer is.
enum BodyTag : int { kTagCollider = 1, kTagRigidbody = 2 };

// One registered collider.
struct ColliderBody {
  PhysicsWorld* world = nullptr;
  Collider* owner = nullptr;
  std::uint64_t id = 0;  // join order: pair keys and notification order
  bool controller = false;
  // What the current Bullet state was built from.
  bool built = false;
  ShapeDesc desc;
  Vec3 scale{1, 1, 1};
  bool trigger = false;
  RigidBodyState* joined = nullptr;          // rigid body whose compound holds `shape`
  RigidBodyState* joinTarget = nullptr;      // rigid body it belonged to when built (even shapeless)
  std::unique_ptr<btCollisionShape> shape;   // null when the desc gives nothing to collide with
  std::shared_ptr<MeshShape> mesh;           // shared triangle tree under `shape`
  std::unique_ptr<btCollisionObject> object; // standalone body; null when joined or shapeless
  Vec3 placedPosition{0, 0, 0};              // object placement last pushed to `object`
  Quat placedRotation{1, 0, 0, 0};
  std::uint64_t placedStamp = ~0ull;         // transform change stamp `placed*` were read at
  std::uint64_t joinEpoch = 0;               // rigid-body set `joinTarget` was looked up in
  std::uint64_t placedAt = 0;                // the world's PlaceCount when `object` was last built or placed
};

struct RigidBodyState {
  PhysicsWorld* world = nullptr;
  Rigidbody* owner = nullptr;
  std::vector<ColliderBody*> parts;
  bool dirty = true;  // parts or settings changed: rebuild the body
  float builtMass = 0;
  bool builtKinematic = false;
  bool builtGravity = true;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // the only child while no collider is joined
  std::unique_ptr<btRigidBody> body;
  Vec3 writtenPosition{0, 0, 0};  // what the body last wrote to (or read from) its object
  Quat writtenRotation{1, 0, 0, 0};
  // Set from code before the body exists.
  Vec3 pendingVelocity{0, 0, 0};
  Vec3 pendingAngular{0, 0, 0};
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void AddCollider(Collider& c);
  // `notify`: send the exits of its trigger pairs (false only while being torn down).
  void RemoveCollider(Collider& c, bool notify);
  void AddRigidbody(Rigidbody& rb);
  void RemoveRigidbody(Rigidbody& rb);

  // Object -> world for everything that follows its transform; rebuilds changed shapes.
  void Sync();
  // Sync at most once per frame (game time or frame count changed since the last one).
  void SyncIfStale();
  void Step(float dt);

  // Standalone collider of a Bullet object, or the first part of a rigid body (nullptr if none).
  [[nodiscard]] static Collider* ColliderOf(const btCollisionObject* o);
  // The collider a shape belongs to: child shapes of rigid bodies carry their collider.
  [[nodiscard]] static Collider* ColliderOf(const btCollisionObject* o, const btCollisionShape* shape);
  [[nodiscard]] static bool IsTrigger(const btCollisionObject* o) { return !o->hasContactResponse(); }
  // Counts the builds and placements of standalone colliders (no rigid body): a collider whose
  // `placedAt` is at most a count read earlier has stood where it is since then.
  [[nodiscard]] std::uint64_t PlaceCount() const { return placeCount_; }
  // The standalone collider of a Bullet object (nullptr for rigid bodies and foreign objects).
  [[nodiscard]] static const ColliderBody* StandaloneBody(const btCollisionObject* o);

  [[nodiscard]] btDiscreteDynamicsWorld& Dynamics() { return *dynamics_; }
  [[nodiscard]] const std::vector<std::unique_ptr<ColliderBody>>& Colliders() const { return colliders_; }
  [[nodiscard]] Scene& GetScene() const { return scene_; }
  [[nodiscard]] TriggerTracker& Triggers() { return triggers_; }
  // Places a standalone collider at its object's transform now (controllers after a move).
  void Place(ColliderBody& b);
  // World transform a standalone collider of this object has.
  [[nodiscard]] static btTransform StandaloneTransform(const ColliderBody& b, const Vec3& position,
                                                       const Quat& rotation);

 private:
  void Build(ColliderBody& b);
  void Unbuild(ColliderBody& b);
  void RebuildBody(RigidBodyState& s);
  void RemoveBody(RigidBodyState& s);
  [[nodiscard]] RigidBodyState* JoinTarget(const ColliderBody& b, bool trigger) const;
  void WriteBack();

  Scene& scene_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  MeshShapeCache meshes_;
  TriggerTracker triggers_;
  std::vector<std::unique_ptr<ColliderBody>> colliders_;
  std::vector<std::unique_ptr<RigidBodyState>> bodies_;
  std::uint64_t nextId_ = 1;
  std::uint64_t bodyEpoch_ = 1;  // grows when a rigid body joins or leaves
  std::uint64_t placeCount_ = 0;
  long long syncedFrame_ = -1;
  float syncedTime_ = -1;
};

}  // namespace dw

#pragma once
// The physics world of one scene, made on first use by scene.System<PhysicsSystem>() (colliders
// and rigid bodies do that themselves). Each FixedStep: transforms of colliders, kinematic
// bodies and controllers go object -> world, the world advances one fixed step, dynamic bodies
// go world -> object, then trigger enter/exit notifications are sent.
//
// Trigger notifications: a pair is reported when at least one side is a trigger (two triggers
// count, a static trigger and static scenery count too; two colliders of the same object never
// do). OnTriggerEnter/Exit(other) go to every component of both objects (and of the object of
// the attached rigid body when that is another one), enabled or not, but not to components of
// inactive or dying objects. Each is sent once per pair; a collider that leaves the world
// (disabled, deactivated, destroyed) sends the exits of its pairs at once, and when it comes
// back its overlaps are entered again at the next step.
#include <memory>

#include "engine/core/math.h"
#include "engine/object/scene_system.h"

namespace dw {

class Scene;
class PhysicsWorld;

class PhysicsSystem : public SceneSystem {
 public:
  explicit PhysicsSystem(Scene& scene);
  ~PhysicsSystem() override;

  void FixedStep(float dt) override;
  // Pushes transforms changed by code to the world now. Queries and Move do it themselves once
  // per frame; call this after moving colliders when a query in the same frame must see it.
  void SyncTransforms();

  [[nodiscard]] Vec3 Gravity() const;  // default (0, -9.81, 0) [m/s^2]
  void SetGravity(const Vec3& g);

  // Engine-internal (engine/physics only).
  [[nodiscard]] PhysicsWorld& World() { return *world_; }

 private:
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace dw

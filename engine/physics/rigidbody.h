#pragma once
// A body moved by the physics world. Its shape is made of the non-trigger colliders on the same
// object (a body without any still falls, touching nothing). Dynamic bodies write their
// position and rotation to the object after every step; placing the object from code teleports
// the body. A kinematic body follows its object and pushes dynamic ones.
#include "engine/core/math.h"
#include "engine/object/component.h"

namespace dw {

struct RigidBodyState;

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass = 1;           // [kg], values below 0.001 count as 0.001
  bool isKinematic = false;  // may change at run time (the body keeps its place)
  bool useGravity = true;

  // Linear velocity [m/s]; zero for kinematic bodies and while not in the world.
  [[nodiscard]] Vec3 Velocity() const;
  void SetVelocity(const Vec3& v);
  [[nodiscard]] Vec3 AngularVelocity() const;  // [rad/s]
  void SetAngularVelocity(const Vec3& w);
  // Adds a velocity change of impulse / mass at once [N s].
  void AddImpulse(const Vec3& impulse);
  [[nodiscard]] bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  [[nodiscard]] RigidBodyState* State() const { return state_; }

 private:
  friend class PhysicsWorld;
  RigidBodyState* state_ = nullptr;
};

}  // namespace dw

#pragma once
// Base of every collision shape on a scene object. A collider takes part in physics while the
// component is enabled and its object is active in the hierarchy; its layer and tag are its
// object's. Shapes follow the object's world position, rotation and scale.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/object/component.h"

namespace dw {

struct MeshData;
class Rigidbody;
struct ColliderBody;

// World-space axis-aligned box.
struct BoundingBox {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};  // half the size on each axis
  [[nodiscard]] Vec3 Min() const { return center - extents; }
  [[nodiscard]] Vec3 Max() const { return center + extents; }
  [[nodiscard]] Vec3 Size() const { return extents * 2.0f; }
};

// What a collider asks the physics world to build, in the object's local space before scale.
struct ShapeDesc {
  enum class Kind : unsigned char { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};     // box: full size [m]
  float radius = 0.5f;    // sphere, capsule [m]
  float height = 2;       // capsule: end to end, caps included [m]
  int direction = 1;      // capsule axis: 0 = X, 1 = Y, 2 = Z
  bool upright = false;   // capsule stays vertical whatever the object's rotation (controllers)
  std::shared_ptr<const MeshData> mesh;  // mesh: triangles in object space
  bool operator==(const ShapeDesc&) const = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger reports overlaps (OnTriggerEnter/Exit) and blocks nothing. May change at run time.
  bool isTrigger = false;

  [[nodiscard]] const std::string& Tag() const;
  [[nodiscard]] int Layer() const;
  // The rigid body this collider moves with: on its object or a parent (nullptr when none).
  // Only colliders on the rigid body's own object give it its shape; those on children follow
  // their own transform.
  [[nodiscard]] Rigidbody* AttachedRigidbody() const;
  // World box around the shape; zero extents at the object's position while the collider is
  // not part of the world (disabled, inactive, or a mesh collider without a mesh).
  [[nodiscard]] BoundingBox Bounds() const;

  // The shape to build from the current field values.
  [[nodiscard]] virtual ShapeDesc Shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Physics world side of this collider; nullptr while it is not registered.
  [[nodiscard]] ColliderBody* Body() const { return body_; }

 private:
  friend class PhysicsWorld;
  void Leave();
  ColliderBody* body_ = nullptr;
};

}  // namespace dw

#pragma once
// The primitive and mesh colliders. Field values may change at run time; the shape is rebuilt
// at the next physics step or query.
#include <memory>

#include "engine/core/mesh_data.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_mesh.h"

namespace dw {

class BoxCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};  // in the object's space [m]
  Vec3 size{1, 1, 1};    // full size before the object's scale [m]
  [[nodiscard]] ShapeDesc Shape() const override;
};

// Scaled by the largest of the object's three scale factors.
class SphereCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  [[nodiscard]] ShapeDesc Shape() const override;
};

// Radius scales with the larger of the two cross-axis scale factors, height with the axis one.
class CapsuleCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2;    // end to end, caps included; below 2 * radius it is a sphere
  int direction = 1;   // 0 = X, 1 = Y, 2 = Z axis of the object
  [[nodiscard]] ShapeDesc Shape() const override;
};

// Triangles from a "collisionmesh" resource or set from code (code wins once set). Static
// and kinematic use is exact; on a moving rigid body the convex hull of the points is used.
class MeshCollider : public Collider {
 public:
  std::shared_ptr<const CollisionMesh> mesh;
  void SetMesh(MeshData data) { own_ = std::make_shared<const MeshData>(std::move(data)); }
  void SetMesh(std::shared_ptr<const MeshData> data) { own_ = std::move(data); }
  [[nodiscard]] ShapeDesc Shape() const override;

 private:
  std::shared_ptr<const MeshData> own_;
};

}  // namespace dw

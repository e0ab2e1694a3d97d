/*
 * Copies the current field values of each collider into a fresh description for the physics world
 * to build from.
 */
#include "engine/physics/colliders.h"

namespace dw {

ShapeDesc BoxCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  d.center = center;
  d.size = size;
  return d;
}

ShapeDesc SphereCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  d.center = center;
  d.radius = radius;
  return d;
}

ShapeDesc CapsuleCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  d.direction = direction;
  return d;
}

ShapeDesc MeshCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Mesh;
  // Data set from code wins over the resource. The resource pointer shares ownership of the whole
  // CollisionMesh, and with neither set the mesh stays null.
  if (own_)
    d.mesh = own_;
  else if (mesh)
    d.mesh = std::shared_ptr<const MeshData>(mesh, &mesh->data);
  return d;
}

}  // namespace dw

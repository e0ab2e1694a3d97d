#pragma once
namespace dw {
// Registers BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, CharacterController and
// Rigidbody with their data fields, and the "collisionmesh" resource loader.
void RegisterPhysicsComponents();
}  // namespace dw

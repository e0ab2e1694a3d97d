/*
 * Tells the component registry which data members of the colliders, the character controller and
 * the rigid body can be reached by name, and which of them must pass a check on their JSON value.
 * The check applies to sizes, radii, heights and similar lengths; centres, flags and angles go
 * without it. The collision mesh loader is registered in the same call.
 */
#include "engine/physics/register.h"

#include <nlohmann/json.hpp>

#include "engine/physics/character_controller.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/registry.h"

namespace dw {
namespace {

// Sizes below zero would be taken as their magnitude by the shapes: refuse them in the file.
std::string NotNegative(const nlohmann::json& j) {
  // The is_number test has to come first, because get<double> throws on a string or other
  // non-number. Such values count as not negative here, and zero passes.
  const auto negative = [](const nlohmann::json& v) { return v.is_number() && v.get<double>() < 0; };
  bool bad = negative(j);
  // Covers vector values one level deep: [1, -2, 3] is refused for its middle element.
  if (j.is_array())
    for (const nlohmann::json& v : j) bad = bad || negative(v);
  return bad ? "expected a size >= 0" : "";
}

}  // namespace

void RegisterPhysicsComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<BoxCollider>("BoxCollider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size)
      .Constrain("size", NotNegative);
  r.Register<SphereCollider>("SphereCollider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius)
      .Constrain("radius", NotNegative);
  r.Register<CapsuleCollider>("CapsuleCollider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction)
      .Constrain("radius", NotNegative)
      .Constrain("height", NotNegative);
  r.Register<MeshCollider>("MeshCollider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("mesh", &MeshCollider::mesh);
  // slopeLimit and center carry no constraint, and isTrigger is not offered for this component.
  r.Register<CharacterController>("CharacterController")
      .Field("center", &CharacterController::center)
      .Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("skinWidth", &CharacterController::skinWidth)
      .Constrain("radius", NotNegative)
      .Constrain("height", NotNegative)
      .Constrain("stepOffset", NotNegative)
      .Constrain("skinWidth", NotNegative);
  // mass has no constraint since values that are too small, negative ones included, count as
  // 0.001.
  r.Register<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity);
  RegisterCollisionMeshLoader();
}

}  // namespace dw

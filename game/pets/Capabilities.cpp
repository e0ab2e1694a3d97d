/*
 * Gives pet abilities their common start, helpers and end. TakePet sets the pet's _State to 2,
 * which Pets::Follow leaves alone, and OnDestroy sets it back to 0, so following resumes however
 * the ability ends.
 */
#include "game/pets/Capabilities.h"

#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "game/core/save/LoadSaveClass.h"
#include "game/pets/Pets.h"

namespace duskwell {

void Capabilities::OnDestroy() {
  if (Pets* pet = _Pet.Get()) {
    pet->_State = 0;
    if (pet->_Capabilitie.Get() == this) pet->_Capabilitie.Reset();
  }
}

void Capabilities::Cancel() { Finish(); }

float Capabilities::DistanceTo(const dw::Vec3& point) const {
  const Pets* pet = _Pet.Get();
  // With the pet gone the distance reads 0, which a "closer than" test takes as arrived.
  return pet ? glm::distance(pet->GetTransform().Position(), point) : 0.0f;
}

void Capabilities::TakePet() {
  if (Pets* pet = _Pet.Get()) pet->_State = 2;
}

void Capabilities::Finish() {
  // Keeps a second call, such as Cancel on an ability that has just finished, from destroying it
  // twice.
  if (Destroying()) return;
  SetEnabled(false);
  GetScene().Destroy(this);
}

void Capabilities::SpendSkill(int amount) {
  if (Pets* pet = _Pet.Get(); pet && pet->_PetClass) pet->_PetClass->_Skill -= amount;
  LoadSaveClass::_SaveData();
}

void Capabilities::MoveTo(const dw::Vec3& point) {
  if (Pets* pet = _Pet.Get())
    if (dw::NavMeshAgent* agent = pet->_NavMeshAgent.Get()) agent->SetDestination(point);
}

void Capabilities::Voice() {
  if (Pets* pet = _Pet.Get()) pet->_VoicePet();
}

void Capabilities::PlaceSign(const dw::Vec3& at, dw::SceneObject* follow) {
  dw::SceneObject* sign = PlaceFromPool(GetScene(), "Engine/FX/FxInfo", at);
  if (sign && follow) sign->GetTransform().SetParent(&follow->GetTransform(), true);
}

}  // namespace duskwell

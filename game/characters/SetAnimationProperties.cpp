/*
 * Applies the state name and speed to the object's animator once at start-up, so later changes to
 * these fields are not picked up here.
 */
#include "game/characters/SetAnimationProperties.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/object/scene_object.h"

namespace duskwell {

void SetAnimationProperties::Start() {
  animator = Object().GetComponent<dw::Animator>();
  dw::Animator* a = animator.Get();
  if (!a) {
    dw::LogError("Animator не найден на объекте!");
    return;
  }
  a->Play(animationName);
  a->SetSpeed(animationSpeed);
}

}  // namespace duskwell

#include "game/player/InteractionPrompt.h"

#include "engine/input/input.h"
#include "engine/object/scene_object.h"
#include "game/core/StaticS.h"
#include "game/player/MainCameraCollider.h"

namespace duskwell {

bool InteractionPrompt::Aiming() {
  return StaticS::_Device != "mobile" && dw::Input::CursorLocked() && !StaticS::_GamePause &&
         StaticS::_StatePlayer != "dead";
}

void InteractionPrompt::LateUpdate() {
  const bool aiming = Aiming();
  if (dw::SceneObject* cross = _crosshair.Get()) {
    // In third person the view looks past the body; a centre mark would aim at nothing.
    const bool firstPerson = MainCameraCollider::_State == 1;
    if (cross->ActiveSelf() != (aiming && firstPerson)) cross->SetActive(aiming && firstPerson);
  }
  if (dw::SceneObject* prompt = _prompt.Get(); prompt && !aiming && prompt->ActiveSelf()) prompt->SetActive(false);
}

}  // namespace duskwell

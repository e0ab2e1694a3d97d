#pragma once
// What a mouse-and-keyboard player aims with: a small crosshair in the middle of the view while
// playing in first person, and the E prompt (key and verb) while the view points at something
// E would act on. Lives on the controls layer; the player controller decides what is aimed at.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
}  // namespace dw

namespace duskwell {

class InteractionPrompt : public dw::Component {
 public:
  dw::Handle<dw::SceneObject> _crosshair;
  dw::Handle<dw::SceneObject> _prompt;  // the controls layer's interaction hint

  // Both are for someone aiming the view: desktop controls, the view captured, no window up.
  [[nodiscard]] static bool Aiming();

  // After the player's probe (Update) has shown or hidden the prompt.
  void LateUpdate() override;
};

}  // namespace duskwell

#pragma once
// Where on the screen the bot presses: the centres of UI elements as the last layout placed them.
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace dw {
class Scene;
class SceneObject;
}  // namespace dw

namespace duskwell::autoplay {

// Centre of the object's rect in screen pixels; none until it was laid out with a size.
std::optional<dw::Vec2> ScreenCentre(const dw::SceneObject& object);
// The first live, interactable button whose click runs `operation` ("_Play", "_CloseWindow").
dw::SceneObject* FindButton(dw::Scene& scene, std::string_view operation);
// A descendant of `root` named `name` (depth first), or none.
dw::SceneObject* FindChild(dw::SceneObject& root, std::string_view name);

}  // namespace duskwell::autoplay

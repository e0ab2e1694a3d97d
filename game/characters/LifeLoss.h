#pragma once
// Steps of the life-loss cycle that the chasing enemies and danger zones share.
#include <string>

namespace dw {
class Scene;
class SceneObject;
}  // namespace dw

namespace duskwell::lifeloss {

// One life less, "changeLifes" raised.
void TakeLife();
// The on-screen controls of the level, when it has them.
void HideControls();
void ShowControls();
// Instantiates a window or overlay template ("UI/CanvasLifeMinus", "UI/CanvasBlood").
dw::SceneObject* Open(const std::string& path, dw::Scene& scene);

}  // namespace duskwell::lifeloss

// What these tests need of the player and message code: a controller with no behaviour (tests
// place it by hand) and a message that is one object removed after its lifetime.
#include "engine/object/scene.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"

namespace duskwell {

void FPSController::Start() {}
void FPSController::Update() {}
void FPSController::OnDestroy() {}

dw::SceneObject* StaticS::_Message(const std::string& text, float lifetime, const std::string& /*iconPath*/) {
  dw::Scene* scene = dw::Scene::Active();
  if (!scene) return nullptr;
  dw::SceneObject* message = scene->CreateObject("Message:" + text);
  scene->Destroy(message, lifetime);
  return message;
}

}  // namespace duskwell

#pragma once
// Where the player is, for folders below the player's: set by the player's registration.
#include <functional>

namespace dw {
class SceneObject;
}  // namespace dw

namespace duskwell {

struct PlayerHooks {
  std::function<dw::SceneObject*()> body;    // the controller's object, or nullptr without a player
  std::function<dw::SceneObject*()> camera;  // the view camera, or nullptr

  static PlayerHooks& Get() {
    static PlayerHooks hooks;
    return hooks;
  }
  static dw::SceneObject* Body() { return Get().body ? Get().body() : nullptr; }
  static dw::SceneObject* Camera() { return Get().camera ? Get().camera() : nullptr; }
};

}  // namespace duskwell

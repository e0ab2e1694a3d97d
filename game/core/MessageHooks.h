#pragma once
// How core code shows messages without depending on the folder that holds the message windows:
// that folder fills these at registration.
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace dw {
class SceneObject;
class Transform;
}  // namespace dw

namespace duskwell {

struct MessageHooks {
  std::function<dw::SceneObject*(const std::string& text, float lifetime, const std::string& iconPath)> message;
  std::function<dw::SceneObject*(const std::string& text, const std::string& iconPath)> giftReward;
  std::function<void(const char* templatePath, const std::string& text, float lifetime)> dialog;
  std::function<dw::SceneObject*(dw::SceneObject* follow, dw::Transform* parent, const dw::Vec3& localPosition,
                                 const std::string& text, float lifetime)>
      message3D;

  static MessageHooks& Get() {
    static MessageHooks hooks;
    return hooks;
  }
};

}  // namespace duskwell

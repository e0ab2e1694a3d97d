/*
 * Moves a damage label through its short life: each frame it swings to face along the line from
 * the player, rises, and counts _TimeLife down until it destroys its own object. ShowDamageText
 * creates the label and sets its text; from then on Update needs no caller.
 */
#include "game/combat/FloatingTexts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/world_text.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"

namespace duskwell {

dw::Vec3 TurnTowards(const dw::Vec3& forward, const dw::Vec3& target, float maxRadians) {
  // Rounding can push the dot product of two unit vectors just past 1, where acos would return
  // NaN.
  const float cosAngle = std::clamp(glm::dot(forward, target), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  if (angle <= maxRadians) return target;
  dw::Vec3 axis = glm::cross(forward, target);
  // Opposite directions: any axis square to the forward serves.
  if (glm::length(axis) < 1e-6f) axis = std::fabs(forward.y) < 0.9f ? glm::cross(forward, dw::kUp) : dw::kRight;
  return glm::normalize(glm::angleAxis(maxRadians, glm::normalize(axis)) * forward);
}

void text3Ddamage::Update() {
  const float dt = dw::Time::deltaTime;
  dw::Transform& t = GetTransform();
  if (FPSController* player = StaticS::_FPSController.Get()) {
    const dw::Vec3 away = t.Position() - player->GetTransform().Position();
    // With the label on top of the player there is no direction to normalise, so it keeps its
    // rotation.
    if (glm::length(away) > 1e-4f) {
      // The turn is capped per frame: at 10 rad/s and a 0.02 s frame, by 0.2 rad.
      const dw::Vec3 forward = TurnTowards(t.Forward(), glm::normalize(away), kTurnRate * dt);
      // Looking almost straight up or down would make kUp parallel to the view, so another up
      // vector takes over.
      t.SetRotation(dw::LookRotation(forward, std::fabs(forward.y) > 0.999f ? dw::kForward : dw::kUp));
    }
  }
  t.SetPosition(t.Position() + dw::Vec3(0, kRiseSpeed * dt, 0));
  _TimeLife -= dt;
  if (_TimeLife <= 0) {
    Object().SetActive(false);
    dw::Destroy(&Object());
  }
}

text3Ddamage* ShowDamageText(dw::Scene& scene, const dw::Vec3& at, const std::string& text) {
  dw::SceneObject* o = dw::Instantiate(PrefabS::Load("UI3D/text3Ddamage"), scene, {nullptr, false, &at, nullptr});
  text3Ddamage* label = o ? o->GetComponent<text3Ddamage>() : nullptr;
  if (label && label->_Text3D) label->_Text3D->SetText(text);
  return label;
}

}  // namespace duskwell

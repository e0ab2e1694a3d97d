/*
 * Offers 30 coins for a video when the player enters the trigger, and stops the player's movement.
 */
#include "game/ads/ChestADmoney.h"

#include "engine/object/scene.h"
#include "engine/physics/collider.h"
#include "engine/reflect/registry.h"
#include "game/ads/ADSOsko.h"
#include "game/ads/CanvasReward.h"
#include "game/core/localisation/Translate.h"

namespace duskwell {

void ReleasePlayerControls(dw::Scene& scene) {
  for (dw::Component* c : scene.FindObjectsOfType<dw::Component>())
    if (c->TypeName() == "FPSController") dw::ComponentRegistry::Get().Call(*c, "_ResetControllMove");
}

void ChestADmoney::OnTriggerEnter(dw::Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  // Both statics are set before the window opens, because CanvasReward::OnCreate reads RewardDesc;
  // GiftOsko turns number 1 into the same 30 coins.
  ADSOsko::RewardNumber = 1;
  ADSOsko::RewardDesc = "+30 " + TranslateTex::Text(24);
  OpenRewardWindow(GetScene(), _messageReward, &Object());
  ReleasePlayerControls(GetScene());
}

}  // namespace duskwell

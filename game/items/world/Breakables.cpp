/*
 * Turns taps with the right tool into damage until the block is gone. _Action checks the tool and
 * works out the blow; TakeBlow subtracts it, shows the number, strips the staged parts and either
 * removes the block or plays the hit effects.
 */
#include "game/items/world/Breakables.h"

#include <string>

#include "engine/object/scene.h"
#include "engine/physics/colliders.h"
#include "engine/ui/world_text.h"
#include "game/items/world/WorldObject.h"
#include "game/player/FPSController.h"
#include "game/player/PlayerParts.h"

namespace duskwell {
namespace {

void ShowDamage(const dw::Vec3& at, int damage) {
  dw::SceneObject* label = PlaceIfPresent("UI3D/text3Ddamage", at);
  if (!label) return;
  if (dw::Text3D* text = label->GetComponentInChildren<dw::Text3D>()) text->SetText("-" + std::to_string(damage));
}

void Hide(std::vector<dw::Handle<dw::SceneObject>>& stages, size_t index) {
  if (index < stages.size())
    if (dw::SceneObject* part = stages[index].Get()) part->SetActive(false);
}

}  // namespace

void BreakableBlock::_Action() {
  if (HeldTool() != ToolNeeded()) {
    if (RefusalOnce())
      ShowOnce(_message, RefusalText());
    else
      ShowMessage(RefusalText());
    return;
  }
  FPSController* player = LivePlayer();
  PlayerUpgrades* up = player ? player->_PlayerUpgrades.Get() : nullptr;
  // The cast drops the fraction, so a power of 1.5 gives 37.5 and a blow of 37.
  TakeBlow(static_cast<int>((up ? up->_GetPower() : 1.0f) * kToolBlow));
}

void BreakableBlock::TakeBlow(int damage) {
  _Lifes -= damage;
  _damage = damage;
  const dw::Vec3 at = GetTransform().Position();
  // The number shows where the blow landed: on the block's face towards the player.
  dw::Vec3 mark = at;
  if (const auto* body = Object().GetComponent<dw::BoxCollider>()) {
    const dw::BoundingBox bounds = body->Bounds();
    mark = bounds.center;
    if (FPSController* player = LivePlayer()) {
      dw::Vec3 toward = player->GetTransform().Position() - mark;
      toward.y = 0;
      // With the player straight above or below the centre the level direction is near zero and
      // normalising it would give invalid numbers, so the mark then stays at the centre.
      if (glm::length(toward) > 1e-3f) mark += glm::normalize(toward) * (glm::length(bounds.extents) * 0.5f + 0.3f);
    }
  }
  ShowDamage(mark, damage);
  if (auto* stages = Stages()) {
    // With blows of 25, a block of 100 lives goes 75, 50, 25, 0: the first part goes on the second
    // blow, the next on the third and the block on the fourth.
    if (_Lifes < kFirstStageBelow) Hide(*stages, 0);
    if (_Lifes < kSecondStageBelow) Hide(*stages, 1);
  }
  if (_Lifes <= 0) {
    Object().SetActive(false);
    dw::Destroy(&Object());
    return;
  }
  PlaceIfPresent("Engine/FX/Bullets/BulletMissing", at);
  PlaySoundAt("Sounds/Standart/punch", at);
}

}  // namespace duskwell

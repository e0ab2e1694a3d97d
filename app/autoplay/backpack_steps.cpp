/*
 * Opens the backpack window by its key over several calls, then finds an item's row and the use
 * button's screen point.
 */
#include "app/autoplay/backpack_steps.h"
#include "engine/input/actions.h"
#include "game/core/GameActions.h"

#include "app/autoplay/ui_targets.h"
#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "game/items/BackPack.h"
#include "game/items/ItemViews.h"
#include "game/items/Objects.h"

namespace duskwell::autoplay {

bool OpenBackpackStep(bool& keyDown, float& next, float now, float pause) {
  // Release comes before the pause check, so a press lasts one call, not the whole pause.
  if (keyDown) {
    dw::Actions::Feed(actions::kBackpack, false);
    keyDown = false;
    return false;
  }
  if (now < next) return false;
  // Spent on success too: with pause 0.6, true at 10.0 cannot repeat before 10.6.
  next = now + pause;
  if (BackPack::instance) return true;
  dw::Actions::Feed(actions::kBackpack, true);
  keyDown = true;
  return false;
}

// The first match wins; rows without an object are skipped.
ItemBackPack* FindBackpackRow(const std::vector<ItemBackPack*>& rows, std::string_view item) {
  for (ItemBackPack* row : rows)
    if (const Objects* kind = row->_Object.Get(); kind && kind->_Name == item) return row;
  return nullptr;
}

std::optional<dw::Vec2> UseButtonAt(const BackPack& window) {
  const dw::SceneObject* use = window._ButtonSelect.Get();
  if (!use || !use->ActiveInHierarchy()) return std::nullopt;
  return ScreenCentre(*use);
}

}  // namespace duskwell::autoplay

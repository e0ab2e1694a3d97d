#pragma once
// The bot's way through the backpack window: B to open it, a press on an item's row, Use.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace duskwell {
class BackPack;
class ItemBackPack;
}  // namespace duskwell

namespace duskwell::autoplay {

inline constexpr float kStepPause = 0.6f;  // between window presses [s]

// One step of opening the window: presses B, lets it up (the window opens on release), waits
// `pause` between tries. True once the window is open; `keyDown` and `next` are the caller's state.
bool OpenBackpackStep(bool& keyDown, float& next, float now, float pause);
// The first of `rows` that holds the item named `item`, or none.
ItemBackPack* FindBackpackRow(const std::vector<ItemBackPack*>& rows, std::string_view item);
// Where to press the window's Use button; none while it is hidden or not laid out.
std::optional<dw::Vec2> UseButtonAt(const BackPack& window);

}  // namespace duskwell::autoplay

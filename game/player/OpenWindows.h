#pragma once
// Modal windows stacked in the order they opened. Controls go to the topmost: its own action or
// "back" (Escape, pad B) closes it, and an action that opens a window does nothing while another
// window is up, so one press never closes a window and opens the next.
#include <string_view>

#include "engine/object/component.h"

namespace duskwell {

class OpenWindows {
 public:
  static void Opened(dw::Component& window);
  static void Closed(const dw::Component& window);
  // The topmost window still open (one that is closing or destroyed does not count).
  [[nodiscard]] static dw::Component* Top();
  [[nodiscard]] static bool AnyOpen() { return Top() != nullptr; }

  // For a window's Update: true (and the release taken) when `window` is topmost and its own
  // action (game/core/GameActions.h; "" for none) or "back" was released this frame.
  [[nodiscard]] static bool CloseKeyUp(const dw::Component& window, std::string_view ownAction);
  // For an opener's Update: true (and the release taken) when `action` was released and no
  // window is open or holding the game paused.
  [[nodiscard]] static bool OpenKeyUp(std::string_view action);

  static void Reset();
};

}  // namespace duskwell

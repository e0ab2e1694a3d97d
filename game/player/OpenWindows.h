#pragma once
// Modal windows stacked in the order they opened. Keys go to the topmost: its own key or Escape
// closes it, and a key that opens a window does nothing while another window is up, so one
// press never closes a window and opens the next.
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

  // For a window's Update: true (and the key taken) when `window` is topmost and its own key
  // or Escape was released this frame.
  [[nodiscard]] static bool CloseKeyUp(const dw::Component& window, std::string_view ownKey);
  // For an opener's Update: true (and the key taken) when `key` was released and no window
  // is open or holding the game paused.
  [[nodiscard]] static bool OpenKeyUp(std::string_view key);

  static void Reset();
};

}  // namespace duskwell

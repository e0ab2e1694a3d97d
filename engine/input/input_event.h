#pragma once
// One input event as it enters Input through a Feed* call: what a recording stores and a replay
// feeds back. Every Feed* call builds one and passes it through Input::Feed, the single point
// an observer (the recorder) sees.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace dw {

enum class InputEventKind : unsigned char { Key, MouseButton, MouseMove, Touch, PadButton, PadAxis };

struct InputEvent {
  InputEventKind kind = InputEventKind::Key;
  std::string name;     // Key: the key name; PadButton, PadAxis: the button or axis name
  int code = 0;         // MouseButton: button; Touch: finger id
  int value = 0;        // Key, MouseButton, PadButton: 1 down, 0 up; Touch: the TouchPhase
  Vec2 position{0, 0};  // MouseMove, Touch: screen pixels
  Vec2 delta{0, 0};     // MouseMove: screen pixels, y down
  float amount = 0;     // PadAxis: the axis position (-1..1, triggers 0..1)

  bool operator==(const InputEvent&) const = default;
};

// "key", "mouseButton", "mouseMove", "touch", "padButton", "padAxis".
[[nodiscard]] std::string_view InputEventKindName(InputEventKind kind);
[[nodiscard]] std::optional<InputEventKind> ParseInputEventKind(std::string_view name);

}  // namespace dw

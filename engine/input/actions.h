#pragma once
// Named actions over keys, mouse buttons and gamepads. The game defines each action with its
// default bindings and reads the action, never a key, so players can move a control and the
// keyboard layout does not matter (keys are physical positions, see input.h).
//
// A binding is text, as the settings file keeps it:
//   "key:<key name>"      a key by position ("key:w", "key:space", "key:f11")
//   "mouse:left|right|middle"
//   "pad:<button>"        a gamepad button or an axis direction ("pad:a", "pad:righttrigger", "pad:lefty-")
//   "stick:left|right"    a whole stick, for actions read with Stick()
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace dw {

class Actions {
 public:
  // Defines (or redefines) an action with its defaults; its bindings become the defaults.
  static void Define(std::string name, std::vector<std::string> defaults);
  [[nodiscard]] static bool Defined(std::string_view name);
  // Every action in the order it was defined.
  [[nodiscard]] static std::vector<std::string> Names();

  // Reading. An unknown action reads as idle and is logged once.
  [[nodiscard]] static bool Held(std::string_view action);
  [[nodiscard]] static bool Pressed(std::string_view action);   // a binding went down this frame
  [[nodiscard]] static bool Released(std::string_view action);  // a binding went up this frame
  // Released that answers true once per frame (see Input::TakeKeyUp).
  [[nodiscard]] static bool TakeReleased(std::string_view action);
  // The stick bound to the action, x right and y up, with the centre's drift cut away.
  [[nodiscard]] static Vec2 Stick(std::string_view action);
  static constexpr float kStickDeadZone = 0.2f;

  // Rebinding.
  [[nodiscard]] static std::vector<std::string> Bindings(std::string_view action);
  [[nodiscard]] static std::vector<std::string> Defaults(std::string_view action);
  // False (with `error` saying which binding) for an unknown action or a malformed binding;
  // nothing changes then.
  static bool SetBindings(std::string_view action, std::vector<std::string> bindings, std::string* error = nullptr);
  // Replaces the binding of the same device (keyboard and mouse, or pad) as `binding`, keeping
  // the other device's: a key pressed while rebinding does not take the pad button away.
  static bool Rebind(std::string_view action, const std::string& binding);
  static void ResetToDefaults();
  [[nodiscard]] static bool ValidBinding(std::string_view binding);
  // "pad" for pad and stick bindings, "keyboard" for keys and mouse buttons.
  [[nodiscard]] static std::string_view DeviceOf(std::string_view binding);
  // A short label for a binding, as a settings list shows it: "W", "Space", "Mouse Left", "Pad A".
  [[nodiscard]] static std::string Label(std::string_view binding);

  // Presses (or lets go) the action's first key, mouse or pad button binding through Input's
  // feeds, as a player would: the bot and scripts play whatever the bindings are.
  static void Feed(std::string_view action, bool down);

  // Called after any change of bindings (the settings file is saved then).
  static void SetChangedHook(std::function<void()> hook);
  // Drops every action (tests).
  static void Reset();
};

}  // namespace dw

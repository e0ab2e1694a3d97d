#pragma once
// The game's named controls and their default bindings. Keys sit by position (see
// engine/input/input.h), so W, A, S, D stay under the left hand on any layout.
#include <string_view>

namespace duskwell::actions {

inline constexpr std::string_view kMoveForward = "move forward";
inline constexpr std::string_view kMoveBack = "move back";
inline constexpr std::string_view kMoveLeft = "move left";
inline constexpr std::string_view kMoveRight = "move right";
inline constexpr std::string_view kMove = "move";  // a stick
inline constexpr std::string_view kLook = "look";  // a stick
inline constexpr std::string_view kJump = "jump";
inline constexpr std::string_view kInteract = "interact";
inline constexpr std::string_view kBackpack = "backpack";
inline constexpr std::string_view kFire = "fire";
inline constexpr std::string_view kReload = "reload";
inline constexpr std::string_view kAutoFire = "auto fire";
inline constexpr std::string_view kHint = "hint";
inline constexpr std::string_view kSettings = "settings";
inline constexpr std::string_view kBack = "back";  // closes a window, opens the settings in play
inline constexpr std::string_view kFullscreen = "fullscreen";
// Moving between the buttons of a menu or window, and pressing the one in focus.
inline constexpr std::string_view kMenuUp = "menu up";
inline constexpr std::string_view kMenuDown = "menu down";
inline constexpr std::string_view kMenuLeft = "menu left";
inline constexpr std::string_view kMenuRight = "menu right";
inline constexpr std::string_view kMenuPress = "menu press";

// (Re)defines every action with its defaults: a new process, and "reset to defaults".
void DefineGameActions();

// True when the player plays with mouse and keyboard, or with a gamepad (which follows the same
// cursor rules): any device other than "mobile", or a pad in use.
[[nodiscard]] bool KeyboardAndMouse();

}  // namespace duskwell::actions

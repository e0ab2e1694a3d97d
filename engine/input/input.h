#pragma once
// Input state for one frame: keys, mouse, touches, cursor lock. Fed by the window (SDL events)
// or by scripted input in headless runs and tests; read by the game and the UI.
// Screen positions are pixels with the origin at the top-left corner, y down.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"

namespace dw {

enum class TouchPhase : unsigned char { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

// Keys are named by their physical position: the name a US keyboard prints on the key there
// (SDL's scancode names, lower case): "w", "a", "s", "d", "space", "e", "escape", "f11",
// "return", "up", "left shift", ... On a French keyboard the key that prints Z reads "w".
// Names are matched without regard to case.
//
// Gamepad buttons and axes use SDL's game-controller names: buttons "a", "b", "x", "y", "back",
// "start", "leftshoulder", "rightshoulder", "leftstick", "rightstick", "dpup", "dpdown",
// "dpleft", "dpright"; axes "leftx", "lefty", "rightx", "righty" (-1..1, y down) and
// "lefttrigger", "righttrigger" (0..1). Every axis also reads as buttons past half way:
// "leftx+", "leftx-", "lefty+", ... and "lefttrigger", "righttrigger".
//
// Touch phases: a finger reads Began in the frame it went down, Moved in frames it moved,
// Stationary in frames it stayed, Ended/Canceled in the frame it left; it is gone the frame after.
// deltaPosition is the motion within the current frame.
class Input {
 public:
  [[nodiscard]] static bool GetKey(std::string_view key);      // held
  [[nodiscard]] static bool GetKeyDown(std::string_view key);  // pressed this frame
  [[nodiscard]] static bool GetKeyUp(std::string_view key);    // released this frame
  // Mouse buttons: 0 left, 1 right, 2 middle.
  [[nodiscard]] static bool GetMouseButton(int button);
  [[nodiscard]] static bool GetMouseButtonDown(int button);
  [[nodiscard]] static bool GetMouseButtonUp(int button);
  [[nodiscard]] static Vec2 MousePosition();
  // Raw mouse motion this frame ("Mouse X" right positive, "Mouse Y" up positive) in axis units
  // of kMouseAxisPerPixel per pixel. Motion in a frame in which the cursor locked or unlocked
  // reads 0: the pointer jumps then, and that jump is not the player's hand.
  [[nodiscard]] static float GetAxisRaw(std::string_view axis);
  static constexpr float kMouseAxisPerPixel = 0.1f;
  // GetKeyUp that answers true once per frame: the first reader takes the release, so one key
  // press cannot both close a window and open another.
  [[nodiscard]] static bool TakeKeyUp(std::string_view key);
  // Gamepad (all pads read as one).
  [[nodiscard]] static bool GetPadButton(std::string_view button);
  [[nodiscard]] static bool GetPadButtonDown(std::string_view button);
  [[nodiscard]] static bool GetPadButtonUp(std::string_view button);
  [[nodiscard]] static bool TakePadButtonUp(std::string_view button);
  [[nodiscard]] static float GetPadAxis(std::string_view axis);
  // True from a pad button or stick until the next key, mouse button or touch: the hand is on the pad.
  [[nodiscard]] static bool PadInUse();
  // The first key, mouse button or pad button that went down this frame, as a binding
  // ("key:w", "mouse:left", "pad:a"); "" when none did. Rebinding waits on it.
  [[nodiscard]] static std::string FirstPressThisFrame();
  [[nodiscard]] static int TouchCount();
  [[nodiscard]] static Touch GetTouch(int index);
  [[nodiscard]] static const std::vector<Touch>& Touches();

  // Cursor.
  static void SetCursorLocked(bool locked);
  [[nodiscard]] static bool CursorLocked();
  static void SetCursorVisible(bool visible);
  [[nodiscard]] static bool CursorVisible();
  // When true the mouse acts as one finger (id 0): touch play on a desktop.
  static void SetMouseAsTouch(bool on);
  [[nodiscard]] static bool MouseAsTouch();
  // The finger id the mouse uses in mouse-as-touch mode.
  static constexpr int kMouseFingerId = 0;
  // The window installs this to apply lock and visibility to the real cursor. It is called at
  // once with the current state, then whenever either flag changes.
  using CursorHook = std::function<void(bool locked, bool visible)>;
  static void SetCursorHook(CursorHook hook);

  // Frame boundary: called by the frame loop before events of the new frame are fed.
  static void BeginFrame();
  // Feeding, used by the window's event pump, scripted input and the autoplay bot. Each call is
  // one InputEvent through Feed; a replay feeds recorded events straight to Feed.
  static void Feed(const InputEvent& event);
  // Sees every event that Feed takes, before it applies (nullptr: none). Events the input layer
  // derives itself (the mouse acting as a finger) are not shown: a replay derives them again.
  using EventObserver = std::function<void(const InputEvent&)>;
  static void SetEventObserver(EventObserver observer);
  static void FeedKey(std::string_view key, bool down);
  static void FeedMouseButton(int button, bool down);
  // `delta` is in screen pixels (y down) like `position`; "Mouse Y" reports it with y up.
  static void FeedMouseMove(Vec2 position, Vec2 delta);
  static void FeedTouch(int fingerId, TouchPhase phase, Vec2 position);
  static void FeedPadButton(std::string_view button, bool down);
  static void FeedPadAxis(std::string_view axis, float value);
  // Releases every pad button and centres every axis through the feeds above (a pad went away).
  static void ReleasePad();
  // Restores the initial state and drops the cursor hook (tests).
  static void Reset();
};

}  // namespace dw

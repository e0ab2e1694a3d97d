#pragma once
// Timed input for headless runs and tests. Actions are queued with the game time (seconds) at
// which they happen; ApplyFrame(now) feeds every action due by `now` into Input, in time order
// (queue order for equal times). Call it once per frame, after Input::BeginFrame.
//
//   ScriptedInput script;
//   script.HoldKey(1.0f, "w", 2.0f);      // walk forward from t=1 to t=3
//   script.MoveMouse(1.5f, {40, 0});      // turn right
//   script.Tap(4.0f, {200, 300});         // finger down at t=4, up the frame after
//
// A script file is a JSON array of actions, each {"at": seconds, ...} with one of:
//   "press"/"release": key name; "hold": key name with "seconds"; "mouseMove": [dx, dy];
//   "mouseDown"/"mouseUp": button; "fingerDown"/"fingerMove": [x, y] with "finger";
//   "fingerUp": finger id; "tap": [x, y]; "click": [x, y];
//   "holdAction": action name with "seconds" (its first button binding, see Actions::Feed);
//   "padDown"/"padUp": pad button; "padAxis": axis name with "value".
#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace dw {

class ScriptedInput {
 public:
  // Queued actions; `at` is game seconds.
  void PressKey(float at, std::string key);
  void ReleaseKey(float at, std::string key);
  // Down at `at`, up in the first frame at or after `at + seconds`.
  void HoldKey(float at, std::string key, float seconds);
  // An action's first button binding held from `at` for `seconds`.
  void HoldAction(float at, std::string action, float seconds);
  void PadButton(float at, std::string button, bool down);
  void PadAxis(float at, std::string axis, float value);
  // Moves the mouse pointer by `delta` screen pixels (y down).
  void MoveMouse(float at, Vec2 delta);
  void MouseButton(float at, int button, bool down);
  void FingerDown(float at, int fingerId, Vec2 position);
  void FingerMove(float at, int fingerId, Vec2 position);
  void FingerUp(float at, int fingerId);
  // Finger `fingerId` down at `position`, up one frame later (so both phases are seen).
  void Tap(float at, Vec2 position, int fingerId = 0);
  // The mouse moves to `position`, the button goes down, and up one frame later.
  void Click(float at, Vec2 position, int button = 0);

  // Feeds every action due by `now`, plus the releases left over from the previous frame.
  void ApplyFrame(float now);
  // True when nothing is queued or waiting for its follow-up frame.
  [[nodiscard]] bool Finished() const { return queue_.empty() && nextFrame_.empty(); }
  [[nodiscard]] size_t Pending() const { return queue_.size() + nextFrame_.size(); }
  void Clear();

  // Appends the actions of a script (see above). On a bad entry nothing is added and `error`
  // names the source, the entry index and the field.
  bool AddFromJson(const nlohmann::json& script, const std::string& source, std::string* error);
  bool LoadFile(const std::string& path, std::string* error);

  // Immediate feeding inside the current frame (tests).
  static void KeyDown(std::string_view key);
  static void KeyUp(std::string_view key);
  static void MouseMoveBy(Vec2 delta);
  static void MouseMoveTo(Vec2 position);
  static void MouseDown(int button = 0);
  static void MouseUp(int button = 0);
  static void TouchDown(int fingerId, Vec2 position);
  static void TouchMove(int fingerId, Vec2 position);
  static void TouchUp(int fingerId);

 private:
  struct Action {
    float at = 0;
    long long order = 0;  // keeps equal times in queue order
    std::function<void(ScriptedInput&)> apply;
  };
  void Queue(float at, std::function<void(ScriptedInput&)> apply);

  std::deque<Action> queue_;  // sorted by (at, order)
  std::vector<std::function<void()>> nextFrame_;
  long long nextOrder_ = 0;
};

}  // namespace dw

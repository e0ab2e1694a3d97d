/*
 * Builds a timeline of closures, each of which feeds one input change into Input or Actions when
 * its time comes. The queueing methods and the JSON loader both end in Queue, which keeps the
 * timeline sorted, and ApplyFrame runs the entries that are due from its front. Releases that must
 * come a frame after their press go into a separate follow-up list, which ApplyFrame runs first on
 * its next call. The static helpers at the end feed Input directly, and many of the queued
 * closures call them too.
 */
#include "engine/input/scripted_input.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/input/actions.h"
#include "engine/input/input.h"

namespace dw {
namespace {

// Game time is summed frame by frame in floats: an action at 1.0 must not slip a frame
// because the clock reads 0.99999.
constexpr float kTimeSlack = 1e-4f;

}  // namespace

void ScriptedInput::Queue(float at, std::function<void(ScriptedInput&)> apply) {
  Action a{at, nextOrder_++, std::move(apply)};
  auto pos = std::upper_bound(queue_.begin(), queue_.end(), a, [](const Action& x, const Action& y) {
    return x.at < y.at || (x.at == y.at && x.order < y.order);
  });
  // The move must come after the search, whose comparisons read the entry.
  queue_.insert(pos, std::move(a));
}

void ScriptedInput::PressKey(float at, std::string key) {
  // The closure owns the string: KeyDown takes only a view, and the action may run long after the
  // caller's string is gone.
  Queue(at, [key = std::move(key)](ScriptedInput&) { KeyDown(key); });
}

void ScriptedInput::ReleaseKey(float at, std::string key) {
  Queue(at, [key = std::move(key)](ScriptedInput&) { KeyUp(key); });
}

// A negative duration counts as 0. Press and release then share one time, and since the press is
// queued first, the key still goes down before it goes up, within one frame.
void ScriptedInput::HoldKey(float at, std::string key, float seconds) {
  PressKey(at, key);
  ReleaseKey(at + std::max(seconds, 0.0f), std::move(key));
}

void ScriptedInput::HoldAction(float at, std::string action, float seconds) {
  Queue(at, [action](ScriptedInput&) { Actions::Feed(action, true); });
  Queue(at + std::max(seconds, 0.0f), [action](ScriptedInput&) { Actions::Feed(action, false); });
}

void ScriptedInput::PadButton(float at, std::string button, bool down) {
  Queue(at, [button = std::move(button), down](ScriptedInput&) { Input::FeedPadButton(button, down); });
}

void ScriptedInput::PadAxis(float at, std::string axis, float value) {
  Queue(at, [axis = std::move(axis), value](ScriptedInput&) { Input::FeedPadAxis(axis, value); });
}

void ScriptedInput::MoveMouse(float at, Vec2 delta) {
  // The new pointer position is worked out when the action runs, from where the pointer is then,
  // not when it is queued.
  Queue(at, [delta](ScriptedInput&) { MouseMoveBy(delta); });
}

void ScriptedInput::MouseButton(float at, int button, bool down) {
  Queue(at, [button, down](ScriptedInput&) { Input::FeedMouseButton(button, down); });
}

void ScriptedInput::FingerDown(float at, int fingerId, Vec2 position) {
  Queue(at, [fingerId, position](ScriptedInput&) { TouchDown(fingerId, position); });
}

void ScriptedInput::FingerMove(float at, int fingerId, Vec2 position) {
  Queue(at, [fingerId, position](ScriptedInput&) { TouchMove(fingerId, position); });
}

void ScriptedInput::FingerUp(float at, int fingerId) {
  Queue(at, [fingerId](ScriptedInput&) { TouchUp(fingerId); });
}

void ScriptedInput::Tap(float at, Vec2 position, int fingerId) {
  // The instance arrives as an argument rather than a captured `this`, because AddFromJson moves
  // closures from a temporary ScriptedInput into another one. The release must land in the list of
  // whichever object runs the action.
  Queue(at, [fingerId, position](ScriptedInput& self) {
    TouchDown(fingerId, position);
    self.nextFrame_.push_back([fingerId] { TouchUp(fingerId); });
  });
}

void ScriptedInput::Click(float at, Vec2 position, int button) {
  Queue(at, [button, position](ScriptedInput& self) {
    // The move comes first, so the press happens with the pointer already at the target.
    MouseMoveTo(position);
    MouseDown(button);
    self.nextFrame_.push_back([button] { MouseUp(button); });
  });
}

void ScriptedInput::ApplyFrame(float now) {
  // Follow-ups of the last frame first; those made now wait for the next call.
  std::vector<std::function<void()>> followUps;
  // Swapping empties the member list before anything runs, so releases added by actions in this
  // call are kept for the next one.
  followUps.swap(nextFrame_);
  for (auto& f : followUps) f();
  // With `now` at 0.99995 the limit is 1.00005, so an action at 1.0 runs; at 0.9998 it waits. One
  // long frame can take several entries: a press at 1.0 and its release at 1.1 both run when `now`
  // is 1.2.
  while (!queue_.empty() && queue_.front().at <= now + kTimeSlack) {
    // Taken out of the queue before it runs, so the closure does not depend on the queue staying
    // unchanged.
    Action a = std::move(queue_.front());
    queue_.pop_front();
    a.apply(*this);
  }
}

// Feeds nothing to Input: a key, button or finger already down gets no release from here once its
// queued one is dropped.
void ScriptedInput::Clear() {
  queue_.clear();
  nextFrame_.clear();
}

// ---- script files

namespace {

std::string Where(const std::string& source, size_t index, const char* field) {
  return source + ": action [" + std::to_string(index) + "], field '" + field + "'";
}

// Leaves `out` untouched on failure. Whole numbers are accepted as well as fractions.
bool ReadVec2(const nlohmann::json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

}  // namespace

// Each entry is checked and queued on a local object, then the whole batch goes through Queue
// again. That gives the actions fresh tie-break numbers from this object, since the local ones
// started at 0.
bool ScriptedInput::AddFromJson(const nlohmann::json& script, const std::string& source, std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  if (!script.is_array()) return fail(source + ": expected a JSON array of actions");
  ScriptedInput parsed;  // all or nothing: nothing is queued when an entry is bad
  for (size_t i = 0; i < script.size(); ++i) {
    const nlohmann::json& a = script[i];
    if (!a.is_object()) return fail(source + ": action [" + std::to_string(i) + "]: expected an object");
    // contains() has to come first: operator[] on a const JSON object must not be given a missing
    // key.
    if (!a.contains("at") || !a["at"].is_number() || a["at"].get<float>() < 0)
      return fail(Where(source, i, "at") + ": expected a time in seconds >= 0");
    const float at = a["at"].get<float>();
    // Does not test that the field exists, so call it only once contains() has found it.
    auto keyName = [&](const char* field, std::string& out) {
      if (!a[field].is_string() || a[field].get<std::string>().empty()) return false;
      out = a[field].get<std::string>();
      return true;
    };
    // The id is optional: without it `out` keeps its starting value, finger 0.
    auto finger = [&](int& out) {
      if (!a.contains("finger")) return true;
      if (!a["finger"].is_number_integer()) return false;
      out = a["finger"].get<int>();
      return true;
    };
    std::string key;
    Vec2 v{0, 0};
    int f = 0;
    // The first field matched in this chain decides the action. An entry with both "press" and
    // "hold" is a press, and its "hold" is ignored.
    if (a.contains("press")) {
      if (!keyName("press", key)) return fail(Where(source, i, "press") + ": expected a key name");
      parsed.PressKey(at, key);
    } else if (a.contains("release")) {
      if (!keyName("release", key)) return fail(Where(source, i, "release") + ": expected a key name");
      parsed.ReleaseKey(at, key);
    } else if (a.contains("hold")) {
      if (!keyName("hold", key)) return fail(Where(source, i, "hold") + ": expected a key name");
      if (!a.contains("seconds") || !a["seconds"].is_number() || a["seconds"].get<float>() < 0)
        return fail(Where(source, i, "seconds") + ": expected a duration >= 0");
      parsed.HoldKey(at, key, a["seconds"].get<float>());
    } else if (a.contains("holdAction")) {
      if (!keyName("holdAction", key)) return fail(Where(source, i, "holdAction") + ": expected an action name");
      // Looked up at load time, so actions must be defined before the script is read. Key and pad
      // names are only checked for being non-empty strings.
      if (!Actions::Defined(key)) return fail(Where(source, i, "holdAction") + ": unknown action '" + key + "'");
      if (!a.contains("seconds") || !a["seconds"].is_number() || a["seconds"].get<float>() < 0)
        return fail(Where(source, i, "seconds") + ": expected a duration >= 0");
      parsed.HoldAction(at, key, a["seconds"].get<float>());
    } else if (a.contains("padDown") || a.contains("padUp")) {
      const char* field = a.contains("padDown") ? "padDown" : "padUp";
      if (!keyName(field, key)) return fail(Where(source, i, field) + ": expected a pad button name");
      // Index 3 is the first letter after "pad": 'D' in "padDown", 'U' in "padUp". The mouse and
      // finger branches tell their fields apart the same way, at index 5 and 6.
      parsed.PadButton(at, key, field[3] == 'D');
    } else if (a.contains("padAxis")) {
      if (!keyName("padAxis", key)) return fail(Where(source, i, "padAxis") + ": expected an axis name");
      if (!a.contains("value") || !a["value"].is_number() || std::abs(a["value"].get<float>()) > 1)
        return fail(Where(source, i, "value") + ": expected a number from -1 to 1");
      parsed.PadAxis(at, key, a["value"].get<float>());
    } else if (a.contains("mouseMove")) {
      if (!ReadVec2(a["mouseMove"], v)) return fail(Where(source, i, "mouseMove") + ": expected [dx, dy]");
      parsed.MoveMouse(at, v);
    } else if (a.contains("mouseDown") || a.contains("mouseUp")) {
      const char* field = a.contains("mouseDown") ? "mouseDown" : "mouseUp";
      if (!a[field].is_number_integer() || a[field].get<int>() < 0 || a[field].get<int>() > 2)
        return fail(Where(source, i, field) + ": expected a button 0, 1 or 2");
      parsed.MouseButton(at, a[field].get<int>(), field[5] == 'D');
    } else if (a.contains("fingerDown") || a.contains("fingerMove")) {
      const char* field = a.contains("fingerDown") ? "fingerDown" : "fingerMove";
      if (!ReadVec2(a[field], v)) return fail(Where(source, i, field) + ": expected [x, y]");
      if (!finger(f)) return fail(Where(source, i, "finger") + ": expected an integer id");
      if (field[6] == 'D')
        parsed.FingerDown(at, f, v);
      else
        parsed.FingerMove(at, f, v);
    } else if (a.contains("fingerUp")) {
      if (!a["fingerUp"].is_number_integer()) return fail(Where(source, i, "fingerUp") + ": expected a finger id");
      parsed.FingerUp(at, a["fingerUp"].get<int>());
    } else if (a.contains("tap")) {
      if (!ReadVec2(a["tap"], v)) return fail(Where(source, i, "tap") + ": expected [x, y]");
      if (!finger(f)) return fail(Where(source, i, "finger") + ": expected an integer id");
      parsed.Tap(at, v, f);
    } else if (a.contains("click")) {
      if (!ReadVec2(a["click"], v)) return fail(Where(source, i, "click") + ": expected [x, y]");
      parsed.Click(at, v);
    } else {
      return fail(source + ": action [" + std::to_string(i) +
                  "]: no action field (press, release, hold, holdAction, padDown, padUp, padAxis, mouseMove, mouseDown, mouseUp, fingerDown, "
                  "fingerMove, fingerUp, tap, click)");
    }
  }
  // Entries of the file keep their order among equal times, after what is already queued.
  for (Action& a : parsed.queue_) Queue(a.at, std::move(a.apply));
  return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot open the input script";
    return false;
  }
  // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    if (error) *error = path + ": not valid JSON";
    return false;
  }
  return AddFromJson(j, path, error);
}

// ---- immediate helpers

void ScriptedInput::KeyDown(std::string_view key) { Input::FeedKey(key, true); }
void ScriptedInput::KeyUp(std::string_view key) { Input::FeedKey(key, false); }

void ScriptedInput::MouseMoveBy(Vec2 delta) { Input::FeedMouseMove(Input::MousePosition() + delta, delta); }

// The delta is taken from the pointer's position before the move: from (100, 50) to (130, 40) it
// is (30, -10).
void ScriptedInput::MouseMoveTo(Vec2 position) {
  Input::FeedMouseMove(position, position - Input::MousePosition());
}

void ScriptedInput::MouseDown(int button) { Input::FeedMouseButton(button, true); }
void ScriptedInput::MouseUp(int button) { Input::FeedMouseButton(button, false); }

void ScriptedInput::TouchDown(int fingerId, Vec2 position) { Input::FeedTouch(fingerId, TouchPhase::Began, position); }
void ScriptedInput::TouchMove(int fingerId, Vec2 position) { Input::FeedTouch(fingerId, TouchPhase::Moved, position); }

// An Ended event needs a position, so the finger's current one is looked up. A finger that is not
// in the list feeds nothing. Returning straight after the feed also ends the loop before a changed
// touch list could matter.
void ScriptedInput::TouchUp(int fingerId) {
  for (const Touch& t : Input::Touches())
    if (t.fingerId == fingerId) return Input::FeedTouch(fingerId, TouchPhase::Ended, t.position);
}

}  // namespace dw

/*
 * Keeps a table of named actions, each with default and current text bindings, and answers queries
 * by splitting each binding into device kind and name and asking Input about it. Reads go through
 * Find, which logs an unknown name once, and bindings are checked before they are stored, so
 * readers need not handle malformed text. Changes through SetBindings, Rebind or ResetToDefaults
 * fire one change hook; Define does not. Feed runs the other way, turning an action into Input
 * events. The shared state has no lock, so calls belong on one thread.
 */
#include "engine/input/actions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace dw {
namespace {

struct Action {
  std::string name;
  std::vector<std::string> defaults;
  std::vector<std::string> bindings;
};

struct State {
  std::vector<Action> actions;
  std::function<void()> changed;
  // Names already logged as unknown, so an action polled every frame logs its error once.
  std::unordered_set<std::string> reported;
};

State& S() {
  static State s;
  return s;
}

// The result points into the actions vector, so a later Define or Reset may invalidate it; do not
// keep it across calls.
Action* Find(std::string_view name) {
  for (Action& a : S().actions)
    if (a.name == name) return &a;
  if (S().reported.emplace(name).second) LogError("input: unknown action '{}'", name);
  return nullptr;
}

void Changed() {
  if (S().changed) S().changed();
}

struct Parsed {
  std::string_view kind, name;
};

// Splits at the first colon: "key:w" gives kind "key" and name "w". Without a colon both parts are
// empty, which matches no kind. The views point into the argument, so its text must outlive the
// result.
Parsed Split(std::string_view binding) {
  const size_t colon = binding.find(':');
  if (colon == std::string_view::npos) return {};
  return {binding.substr(0, colon), binding.substr(colon + 1)};
}

// -1 marks an unknown name; ValidBinding rejects it and Input's button lookups treat it as no
// button.
int MouseIndex(std::string_view name) {
  if (name == "left") return 0;
  if (name == "right") return 1;
  if (name == "middle") return 2;
  return -1;
}

// Includes the axis names with + or - that Input makes from stick axes, so a stick direction can
// act as a button.
bool IsPadButtonName(std::string_view n) {
  static const std::unordered_set<std::string_view> kNames = {
      "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
      "dpup", "dpdown", "dpleft", "dpright", "lefttrigger", "righttrigger", "leftx+", "leftx-", "lefty+",
      "lefty-", "rightx+", "rightx-", "righty+", "righty-", "misc1", "paddle1", "paddle2", "paddle3",
      "paddle4", "touchpad"};
  return kNames.contains(n);
}

// Asks the bindings in order and stops at the first that passes; an unknown or unbound action
// gives false.
template <typename Test>
bool AnyBinding(std::string_view action, Test test) {
  const Action* a = Find(action);
  if (!a) return false;
  for (const std::string& b : a->bindings) {
    const Parsed p = Split(b);
    if (test(p)) return true;
  }
  return false;
}

std::string Title(std::string_view s) {
  std::string out(s);
  bool start = true;
  for (char& c : out) {
    if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    start = c == ' ';
  }
  return out;
}

}  // namespace

void Actions::Define(std::string name, std::vector<std::string> defaults) {
  for (const std::string& b : defaults)
    if (!ValidBinding(b)) LogError("input: action '{}': bad default binding '{}'", name, b);
  // Unlike SetBindings, which refuses the whole list, a definition keeps its valid defaults and
  // loses only the bad ones.
  std::erase_if(defaults, [](const std::string& b) { return !ValidBinding(b); });
  for (Action& a : S().actions)
    if (a.name == name) {
      // Redefining also overwrites the current bindings, so saved ones have to be applied after
      // this call.
      a.defaults = a.bindings = std::move(defaults);
      return;
    }
  S().actions.push_back(Action{std::move(name), defaults, defaults});
}

bool Actions::Defined(std::string_view name) {
  return std::any_of(S().actions.begin(), S().actions.end(), [&](const Action& a) { return a.name == name; });
}

std::vector<std::string> Actions::Names() {
  std::vector<std::string> out;
  for (const Action& a : S().actions) out.push_back(a.name);
  return out;
}

bool Actions::Held(std::string_view action) {
  return AnyBinding(action, [](const Parsed& p) {
    if (p.kind == "key") return Input::GetKey(p.name);
    if (p.kind == "mouse") return Input::GetMouseButton(MouseIndex(p.name));
    if (p.kind == "pad") return Input::GetPadButton(p.name);
    return false;
  });
}

bool Actions::Pressed(std::string_view action) {
  return AnyBinding(action, [](const Parsed& p) {
    if (p.kind == "key") return Input::GetKeyDown(p.name);
    if (p.kind == "mouse") return Input::GetMouseButtonDown(MouseIndex(p.name));
    if (p.kind == "pad") return Input::GetPadButtonDown(p.name);
    return false;
  });
}

bool Actions::Released(std::string_view action) {
  return AnyBinding(action, [](const Parsed& p) {
    if (p.kind == "key") return Input::GetKeyUp(p.name);
    if (p.kind == "mouse") return Input::GetMouseButtonUp(MouseIndex(p.name));
    if (p.kind == "pad") return Input::GetPadButtonUp(p.name);
    return false;
  });
}

bool Actions::TakeReleased(std::string_view action) {
  return AnyBinding(action, [](const Parsed& p) {
    if (p.kind == "key") return Input::TakeKeyUp(p.name);
    if (p.kind == "mouse") return Input::GetMouseButtonUp(MouseIndex(p.name));
    if (p.kind == "pad") return Input::TakePadButtonUp(p.name);
    return false;
  });
}

Vec2 Actions::Stick(std::string_view action) {
  const Action* a = Find(action);
  if (!a) return {0, 0};
  Vec2 out{0, 0};
  for (const std::string& b : a->bindings) {
    const Parsed p = Split(b);
    if (p.kind != "stick") continue;
    const std::string side(p.name);
    const Vec2 v{Input::GetPadAxis(side + "x"), -Input::GetPadAxis(side + "y")};
    const float length = glm::length(v);
    if (length <= kStickDeadZone) continue;
    // Rescaled so the push starts from zero at the edge of the dead zone.
    const float scaled = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
    out += v / length * scaled;
  }
  const float length = glm::length(out);
  // Two bound sticks add up, so the sum is cut back to length 1.
  return length > 1.0f ? out / length : out;
}

std::vector<std::string> Actions::Bindings(std::string_view action) {
  const Action* a = Find(action);
  return a ? a->bindings : std::vector<std::string>{};
}

std::vector<std::string> Actions::Defaults(std::string_view action) {
  const Action* a = Find(action);
  return a ? a->defaults : std::vector<std::string>{};
}

bool Actions::SetBindings(std::string_view action, std::vector<std::string> bindings, std::string* error) {
  Action* a = Find(action);
  if (!a) {
    if (error) *error = "unknown action '" + std::string(action) + "'";
    return false;
  }
  for (const std::string& b : bindings)
    if (!ValidBinding(b)) {
      if (error) *error = "action '" + a->name + "': bad binding '" + b + "'";
      return false;
    }
  // An unchanged list succeeds without firing the hook, which spares a needless save.
  if (a->bindings == bindings) return true;
  a->bindings = std::move(bindings);
  Changed();
  return true;
}

bool Actions::Rebind(std::string_view action, const std::string& binding) {
  const Action* a = Find(action);
  if (!a || !ValidBinding(binding)) return false;
  std::vector<std::string> next;
  const std::string_view device = DeviceOf(binding);
  bool placed = false;
  // With "key:w", "key:up", "pad:a" bound and "key:e" coming in, next becomes "key:e", "pad:a":
  // the first keyboard entry is replaced and the other keyboard ones are dropped.
  for (const std::string& b : a->bindings) {
    if (DeviceOf(b) != device) next.push_back(b);
    else if (!placed) {
      next.push_back(binding);  // where the old one of that device stood
      placed = true;
    }
  }
  if (!placed) next.push_back(binding);
  return SetBindings(action, std::move(next));
}

void Actions::ResetToDefaults() {
  bool any = false;
  for (Action& a : S().actions)
    if (a.bindings != a.defaults) {
      a.bindings = a.defaults;
      any = true;
    }
  if (any) Changed();
}

bool Actions::ValidBinding(std::string_view binding) {
  const Parsed p = Split(binding);
  if (p.name.empty()) return false;
  // Key names must be lower case, the form Input stores and reports; whether such a key exists is
  // not checked.
  if (p.kind == "key") return std::none_of(p.name.begin(), p.name.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
  if (p.kind == "mouse") return MouseIndex(p.name) >= 0;
  if (p.kind == "pad") return IsPadButtonName(p.name);
  if (p.kind == "stick") return p.name == "left" || p.name == "right";
  return false;
}

std::string_view Actions::DeviceOf(std::string_view binding) {
  const Parsed p = Split(binding);
  return p.kind == "pad" || p.kind == "stick" ? "pad" : "keyboard";
}

std::string Actions::Label(std::string_view binding) {
  const Parsed p = Split(binding);
  if (p.kind == "key") return Title(p.name);
  if (p.kind == "mouse") return "Mouse " + Title(p.name);
  if (p.kind == "stick") return "Pad " + Title(p.name) + " Stick";
  if (p.kind != "pad") return std::string(binding);
  static const std::vector<std::pair<std::string_view, std::string_view>> kNames = {
      {"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"lefttrigger", "LT"}, {"righttrigger", "RT"},
      {"leftstick", "L3"}, {"rightstick", "R3"}, {"dpup", "Up"}, {"dpdown", "Down"}, {"dpleft", "Left"},
      {"dpright", "Right"}, {"back", "Back"}, {"start", "Start"}, {"guide", "Guide"}};
  for (const auto& [name, label] : kNames)
    if (p.name == name) return "Pad " + std::string(label);
  // Names missing from the table are upper-cased: "pad:a" gives "Pad A" and "pad:lefty-" gives
  // "Pad LEFTY-".
  std::string upper(p.name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "Pad " + upper;
}

void Actions::Feed(std::string_view action, bool down) {
  const Action* a = Find(action);
  if (!a) return;
  // Stick bindings are skipped and the first button binding ends the loop, so a press and its
  // release reach the same button as long as the bindings do not change between them.
  for (const std::string& b : a->bindings) {
    const Parsed p = Split(b);
    if (p.kind == "key") Input::FeedKey(p.name, down);
    else if (p.kind == "mouse") Input::FeedMouseButton(MouseIndex(p.name), down);
    else if (p.kind == "pad") Input::FeedPadButton(p.name, down);
    else continue;
    return;
  }
  LogError("input: action '{}' has no button to press", action);
}

void Actions::SetChangedHook(std::function<void()> hook) { S().changed = std::move(hook); }

void Actions::Reset() {
  S().actions.clear();
  S().changed = nullptr;
  // Forgetting the reported names lets each test see the unknown-action error afresh.
  S().reported.clear();
}

}  // namespace dw

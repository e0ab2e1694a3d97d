/*
 * Turns animator controller JSON into an AnimatorController, or into one error message that names
 * the source and the field. LoadFile reads the bytes and hands them to Parse, which checks the
 * syntax and passes the tree to ParseController, which in turn runs ParseState on the entries of
 * "states". The parse helpers report through their returned string: empty means success, and the
 * first problem ends the parse. Parameters are read before states and states before the default
 * state, because the later steps look up what the earlier ones stored. On error the half-filled
 * controller is dropped and the caller gets nullptr.
 */
#include "engine/animation/animator_controller.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace dw {
namespace {

using nlohmann::json;

// "" when every key of `obj` is one of `allowed`, else the first stray one.
std::string StrayKey(const json& obj, std::initializer_list<std::string_view> allowed) {
  // nlohmann::json keeps object keys sorted, so of several stray keys the alphabetically first is
  // reported, not the first in the text.
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) return it.key();
  return {};
}

std::string TypeOf(const json& j) { return j.type_name(); }

// `at` is the path prefix for messages, such as "states[2]". On error `s` may be partly filled, so
// the caller must discard it.
std::string ParseState(const json& j, const std::string& at, ControllerState& s) {
  if (!j.is_object()) return fmt::format("{}: expected an object, got {}", at, TypeOf(j));
  // Refused up front, so a misspelt "lop" is an error instead of a silent fall back to the clip's
  // own flag.
  if (std::string k = StrayKey(j, {"name", "clip", "speed", "loop", "parameter", "events"}); !k.empty())
    return fmt::format("{}.{}: unknown field", at, k);
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    return fmt::format("{}.name: expected a non-empty string", at);
  s.name = j["name"].get<std::string>();
  // Set before "clip" is read; an explicit empty "clip" still replaces it with "".
  s.clip = s.name;
  if (j.contains("clip")) {
    if (!j["clip"].is_string()) return fmt::format("{}.clip: expected string, got {}", at, TypeOf(j["clip"]));
    s.clip = j["clip"].get<std::string>();
  }
  if (j.contains("speed")) {
    if (!j["speed"].is_number()) return fmt::format("{}.speed: expected number, got {}", at, TypeOf(j["speed"]));
    s.speed = j["speed"].get<float>();
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) return fmt::format("{}.loop: expected bool, got {}", at, TypeOf(j["loop"]));
    s.loop = j["loop"].get<bool>();
  }
  if (j.contains("parameter")) {
    if (!j["parameter"].is_string()) return fmt::format("{}.parameter: expected string, got {}", at, TypeOf(j["parameter"]));
    s.parameter = j["parameter"].get<std::string>();
  }
  if (j.contains("events")) {
    const json& list = j["events"];
    if (!list.is_array()) return fmt::format("{}.events: expected array, got {}", at, TypeOf(list));
    std::vector<ControllerEvent> events;
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string eat = fmt::format("{}.events[{}]", at, i);
      const json& e = list[i];
      if (!e.is_object()) return fmt::format("{}: expected an object, got {}", eat, TypeOf(e));
      if (std::string k = StrayKey(e, {"at", "operation"}); !k.empty()) return fmt::format("{}.{}: unknown field", eat, k);
      if (!e.contains("at") || !e["at"].is_number()) return fmt::format("{}.at: expected a number 0..1", eat);
      const float a = e["at"].get<float>();
      if (a < 0 || a > 1) return fmt::format("{}.at: {} is outside 0..1", eat, a);
      if (!e.contains("operation") || !e["operation"].is_string() || e["operation"].get<std::string>().empty())
        return fmt::format("{}.operation: expected a non-empty string", eat);
      events.push_back({a, e["operation"].get<std::string>()});
    }
    // Stable, so events at the same fraction keep their file order: A at 0.5, B at 0.25, C at 0.5
    // become B, A, C.
    std::stable_sort(events.begin(), events.end(), [](const ControllerEvent& a, const ControllerEvent& b) { return a.at < b.at; });
    // An empty array still engages the optional. That differs from leaving "events" out: the state
    // then has its own list with nothing in it.
    s.events = std::move(events);
  }
  return {};
}

std::string ParseController(const json& j, AnimatorController& c) {
  if (!j.is_object()) return "expected a JSON object at the top";
  if (std::string k = StrayKey(j, {"rig", "crossFade", "defaultState", "parameters", "states"}); !k.empty())
    return fmt::format("{}: unknown field", k);
  if (j.contains("rig")) {
    if (!j["rig"].is_string()) return fmt::format("rig: expected string, got {}", TypeOf(j["rig"]));
    c.rig = j["rig"].get<std::string>();
    // An empty "rig" passes and means the same as leaving it out.
    if (!c.rig.empty() && c.rig != "humanoid" && c.rig != "quadruped")
      return fmt::format("rig: '{}' is not one of humanoid, quadruped", c.rig);
  }
  if (j.contains("crossFade")) {
    // The type test must come first: get<float> on a string would throw instead of giving a
    // message.
    if (!j["crossFade"].is_number() || j["crossFade"].get<float>() < 0) return "crossFade: expected a number >= 0";
    c.crossFade = j["crossFade"].get<float>();
  }
  if (j.contains("parameters")) {
    const json& p = j["parameters"];
    if (!p.is_array()) return fmt::format("parameters: expected array, got {}", TypeOf(p));
    for (size_t i = 0; i < p.size(); ++i) {
      if (!p[i].is_string() || p[i].get<std::string>().empty()) return fmt::format("parameters[{}]: expected a non-empty string", i);
      c.parameters.push_back(p[i].get<std::string>());
    }
  }
  if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) return "states: expected a non-empty array";
  for (size_t i = 0; i < j["states"].size(); ++i) {
    ControllerState s;
    if (std::string err = ParseState(j["states"][i], fmt::format("states[{}]", i), s); !err.empty()) return err;
    // Looks at the states stored so far, so the later of two equal names is reported: "walk" at 0
    // and 3 gives states[3].name.
    if (c.FindState(s.name) >= 0) return fmt::format("states[{}].name: '{}' is used twice", i, s.name);
    // Two states may share a parameter; it is added once, on first sight.
    if (!s.parameter.empty() && std::find(c.parameters.begin(), c.parameters.end(), s.parameter) == c.parameters.end())
      c.parameters.push_back(s.parameter);
    c.states.push_back(std::move(s));
  }
  if (j.contains("defaultState")) {
    if (!j["defaultState"].is_string()) return fmt::format("defaultState: expected string, got {}", TypeOf(j["defaultState"]));
    c.defaultState = j["defaultState"].get<std::string>();
    // State names are never empty here, so an explicit "defaultState": "" also ends in this error.
    if (c.FindState(c.defaultState) < 0) return fmt::format("defaultState: no state is named '{}'", c.defaultState);
  }
  return {};
}

}  // namespace

int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// Parse refuses an unknown default name, but the fields are public, so one set later falls back to
// state 0.
int AnimatorController::DefaultStateIndex() const {
  if (states.empty()) return -1;
  const int i = defaultState.empty() ? 0 : FindState(defaultState);
  return i < 0 ? 0 : i;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& source, std::string* error) {
  // The last argument turns exceptions off; a syntax error comes back as a discarded value
  // instead.
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    if (error) *error = fmt::format("animator controller '{}': not valid JSON", source);
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  c->name = source;
  if (std::string err = ParseController(j, *c); !err.empty()) {
    if (error) *error = fmt::format("animator controller '{}': {}", source, err);
    return nullptr;
  }
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = fmt::format("animator controller '{}': cannot open the file", file);
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // An empty file gives an empty string, which Parse reports as not valid JSON.
  return Parse(ss.str(), file, error);
}

}  // namespace dw

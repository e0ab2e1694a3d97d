/*
 * Turns the current control bindings into one JSON text for a recording and puts such a text back
 * for a replay. Reading back works in two stages: the whole value is checked into a local map, and
 * only then are the global bindings reset and set, so a damaged value leaves them as they were.
 */
#include "app/game/run_bindings.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/input/actions.h"

namespace duskwell {

using Json = nlohmann::json;

std::string RecordedBindingsValue() {
  Json all = Json::object();
  for (const std::string& action : dw::Actions::Names()) all[action] = dw::Actions::Bindings(action);
  return all.dump();
}

bool ApplyRecordedBindings(const std::map<std::string, std::string>& recorded, const std::string& file, std::string& error) {
  const auto it = recorded.find(kBindingsOption);
  // No recorded value still resets, so bindings set earlier in this process do not leak into the
  // replay.
  if (it == recorded.end()) {
    dw::Actions::ResetToDefaults();
    return true;
  }
  const std::string field = file + ": option \"" + kBindingsOption + "\"";
  // With exceptions off, malformed text gives a discarded value, which is not an object either, so
  // one check covers both cases.
  const Json all = Json::parse(it->second, nullptr, false);
  if (!all.is_object()) {
    error = field + " is not a JSON object of action bindings";
    return false;
  }
  std::map<std::string, std::vector<std::string>> wanted;
  for (const auto& [action, list] : all.items()) {
    if (!dw::Actions::Defined(action)) {
      error = field + ": unknown action \"" + action + "\"";
      return false;
    }
    if (!list.is_array()) {
      error = field + ": \"" + action + "\" is not a list of bindings";
      return false;
    }
    // Creates the entry even for an empty list, so an action recorded with no bindings is set to
    // none instead of keeping its defaults.
    std::vector<std::string>& bindings = wanted[action];
    for (size_t i = 0; i < list.size(); ++i) {
      // The type test must come first, since get<std::string>() throws on a non-string. The index
      // counts from 0: a bad second binding is reported as [1].
      if (!list[i].is_string() || !dw::Actions::ValidBinding(list[i].get<std::string>())) {
        error = field + ": \"" + action + "\"[" + std::to_string(i) + "] is not a binding";
        return false;
      }
      bindings.push_back(list[i].get<std::string>());
    }
  }
  dw::Actions::ResetToDefaults();
  for (auto& [action, bindings] : wanted) (void)dw::Actions::SetBindings(action, std::move(bindings));
  return true;
}

}  // namespace duskwell

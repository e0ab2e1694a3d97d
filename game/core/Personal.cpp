/*
 * Fills two sets of process-wide data: the overridable strings of Personal, from a JSON file, and
 * the task list StaticS::_Tasks, from fixed ids. The built-in values stand wherever the file gives
 * no usable replacement. StaticS::Start calls Initializate in every scene, and a flag limits the
 * work to the first call.
 */
#include "game/core/Personal.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/core/StaticS.h"

namespace duskwell {

void Personal::LoadSettings() {
  const std::string file = dw::Resources::ContentRoot() + "/Settings/Personal.json";
  std::ifstream in(file);
  // No file is a normal case: the defaults stay and nothing is logged.
  if (!in) return;
  nlohmann::json j;
  try {
    // Parsing finishes before the first assignment, so a malformed file changes no setting.
    j = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    dw::LogError("{}: malformed JSON: {}", file, e.what());
    return;
  }
  if (!j.is_object()) {
    dw::LogError("{}: expected an object", file);
    return;
  }
  // `strings` and `names` are paired by index: names[2], "_storeBaseUrl", writes *strings[2]. Add
  // or move an entry in both arrays alike.
  std::string* strings[] = {&_linkYotube, &_linkPolicy, &_storeBaseUrl, &_BannerUnitId, &_InterUnitId, &_RewardUnitId};
  const char* names[] = {"_linkYotube", "_linkPolicy", "_storeBaseUrl", "_BannerUnitId", "_InterUnitId", "_RewardUnitId"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (size_t i = 0; i < std::size(names); ++i) {
      if (it.key() != names[i]) continue;
      known = true;
      // A wrong type costs only that key: {"_linkPolicy": 5} is logged and keeps the default,
      // while the other keys still apply.
      if (it->is_string())
        *strings[i] = it->get<std::string>();
      else
        dw::LogError("{}: {}: expected string", file, it.key());
    }
    if (!known) dw::LogError("{}: {}: unknown setting", file, it.key());
  }
}

void PersonalTasks::Initializate() {
  // StaticS::ResetStatics clears this flag together with _Tasks; clearing the list alone would
  // leave it null, because this line would return early.
  if (initialization) return;
  initialization = true;
  auto tasks = std::make_shared<TaskList>();
  for (int id = 0; id < 8; ++id) {
    auto t = std::make_shared<Tasks>();
    t->_IDtask = id;
    tasks->push_back(t);
  }
  StaticS::_Tasks = tasks;
}

}  // namespace duskwell

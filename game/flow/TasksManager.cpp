/*
 * Moves the level along the task list by the current task id. Start-up registers the
 * "taskCompleted" listener and then loads the current task, whose content depends on the scene's
 * name. Each completion raises the id, saves and loads again, so the static id in StaticS is what
 * ties the steps together.
 */
#include "game/flow/TasksManager.h"

#include <algorithm>
#include <string>

#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "game/core/Personal.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/save/LoadSaveClass.h"
#include "game/flow/TaskTriggerClass.h"

namespace duskwell {
namespace {

bool Named(const std::vector<std::string>& scenes, const std::string& name) {
  return std::find(scenes.begin(), scenes.end(), name) != scenes.end();
}

}  // namespace

void TasksManager::_Initialization() {
  if (Personal::_PathTasks.empty()) return;  // tasks switched off
  instance = this;
  // Must come before _LoadTask, which may raise this very event for a task that is already
  // completed.
  EventManager::StartListening("taskCompleted", this, "taskCompleted",
                               [this](const EventData& data) { taskCompleted(data); });
  _LoadTask();
}

void TasksManager::_LoadTask() {
  // Past the last task nothing is placed: with 8 records, id 7 still loads and id 8 ends here.
  if (!StaticS::_Tasks || StaticS::_TaskCurrentID >= static_cast<int>(StaticS::_Tasks->size())) return;
  std::shared_ptr<Tasks> task = FindTask(StaticS::_TaskCurrentID);
  if (!task) return;
  if (task->_Completed) {
    // Comes back through taskCompleted into this method. With tasks 2 and 3 completed and 2
    // current, the id goes to 3 and then 4, with a save at each step, and task 4 is placed.
    EventManager::TriggerEvent("taskCompleted");
    return;
  }
  const std::string& scene = GetScene().Name();
  const std::string id = std::to_string(StaticS::_TaskCurrentID);
  if (Named(Personal::_PathTasksScenes, scene))
    dw::Instantiate(PrefabS::Load(Personal::_PathTasks + id), GetScene());
  if (Named(Personal::_PathTasksObjectsScenes, scene))
    dw::Instantiate(PrefabS::Load(Personal::_PathTasksObjects + id), GetScene());
}

void TasksManager::taskCompleted(const EventData&) {
  ++StaticS::_TaskCurrentID;
  LoadSaveClass::_SaveData();
  _LoadTask();
}

void TasksManager::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

}  // namespace duskwell

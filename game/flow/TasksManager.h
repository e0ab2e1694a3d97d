#pragma once
// The level's task manager: places the current task's content and advances past completed
// tasks. One per level; the live one is TasksManager::instance.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/core/EventManager.h"

namespace duskwell {

class TasksManager : public dw::Component {
 public:
  static inline dw::Handle<TasksManager> instance;

  // Called by the level start-up once the standing objects exist.
  void _Initialization();
  // Places the current task's templates into this scene ("Lobby": the lobby folder, "Game": the
  // level folder, both when a scene is named in both lists). A completed current task raises
  // "taskCompleted" instead, so completed tasks are skipped in a chain within the call.
  void _LoadTask();
  // "taskCompleted": next task, save, load it.
  void taskCompleted(const EventData& data);

  void OnDestroy() override;
};

}  // namespace duskwell

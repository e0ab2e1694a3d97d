/*
 * Ties a trigger zone to one task record and carries that task from unfinished to completed. The
 * trigger binds its record at creation or, failing that, at start, and a record already completed
 * gets its finished look during binding. A player's entry then runs the check hook, tests the
 * counter, raises "taskCompleted", opens the message window and runs the completion hook, in that
 * order. The window holds itself open each frame and gives back the pause and the cursor when it
 * is destroyed.
 */
#include "game/flow/TaskTriggerClass.h"

#include "engine/object/scene.h"
#include "engine/physics/collider.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/text.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/ui/windows/WindowCursor.h"

namespace duskwell {

// Matches on the record's own id, not its place in the list, and steps over empty entries.
std::shared_ptr<Tasks> FindTask(int id) {
  if (!StaticS::_Tasks) return nullptr;
  for (const auto& t : *StaticS::_Tasks)
    if (t && t->_IDtask == id) return t;
  return nullptr;
}

void TaskTriggerClass::OnCreate() {
  // Hidden before binding, because Bind shows them again when the task is already completed.
  for (auto& o : _TaskCompleteShow)
    if (o) o->SetActive(false);
  Bind();
}

// A trigger placed in the scene file is created before the start-up step has built the task
// list; it binds on its first start instead.
void TaskTriggerClass::Start() {
  if (!bound_) Bind();
}

void TaskTriggerClass::Bind() {
  _task = FindTask(_IdTask);
  // Leaves bound_ false, so Start gets a second try.
  if (!_task) return;
  bound_ = true;
  if (_task->_Completed) ApplyCompletedLook();
}

void TaskTriggerClass::ApplyCompletedLook() {
  bool anyTaken = false;
  for (auto& o : _TaskCompleteDestroy)
    if (dw::SceneObject* obj = o.Get()) {
      obj->SetActive(false);
      anyTaken = true;
    }
  // The trigger goes only when at least one listed object was still there to take away; otherwise
  // it stays and the _Completed test turns later entries away.
  if (anyTaken) GetScene().Destroy(&Object());
  for (auto& o : _TaskCompleteShow)
    if (dw::SceneObject* obj = o.Get()) obj->SetActive(true);
}

void TaskTriggerClass::OnTriggerEnter(dw::Collider& other) {
  if (!other.Object().CompareTag("Player") || !_task || _task->_Completed) return;
  _TaskCheck();
  // Below the goal nothing is marked, so a later entry tests the counter again.
  if (_task->_Count < _task->_CountMax) return;
  _task->_Completed = true;
  // The manager advances the current task and saves inside this call.
  EventManager::TriggerEvent("taskCompleted");
  if (!_TaskCompleteMessage) {
    dw::SceneObject* window = dw::Instantiate(PrefabS::Load("UI/TaskCompleteMessage"), GetScene());
    if (TaskCompleteMessage* message = window ? window->GetComponentInChildren<TaskCompleteMessage>(true) : nullptr) {
      _TaskCompleteMessage = message;
      if (dw::Text* text = message->_textDesc.Get()) text->SetText(Translate::Text(_task->_IDtranslate));
    }
  }
  ApplyCompletedLook();
  _TaskCompleted();
}

void TaskCompleteMessage::OnCreate() { instance = this; }

void TaskCompleteMessage::Update() { HoldWindowOpen(); }

void TaskCompleteMessage::_Close() {
  const dw::Vec3 at = GetTransform().Position();
  Object().SetActive(false);
  GetScene().Destroy(&Object());
  PlayClick(at);
}

void TaskCompleteMessage::OnDestroy() {
  // A newer window may have taken over the static handle, so only its present holder clears it.
  if (instance.Get() == this) instance.Reset();
  StaticS::_GamePause = false;
  RelockCursor();
}

}  // namespace duskwell

#pragma once
// A trigger in task content that completes its task when the player walks in with the task's
// counter at its goal; and the completion message window it opens.
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/core/records.h"

namespace dw {
class SceneObject;
class Text;
}  // namespace dw

namespace duskwell {

class TaskCompleteMessage;

// The task record with this id in StaticS::_Tasks, or none.
std::shared_ptr<Tasks> FindTask(int id);

class TaskTriggerClass : public dw::Component {
 public:
  int _IdTask = 0;
  std::vector<dw::Handle<dw::SceneObject>> _TaskCompleteDestroy;  // taken away once complete
  std::vector<dw::Handle<dw::SceneObject>> _TaskCompleteShow;     // shown only once complete
  std::shared_ptr<Tasks> _task;                                  // the bound record

  // Hooks for task kinds: after completion, and before the goal test (may raise _Count).
  virtual void _TaskCompleted() {}
  virtual void _TaskCheck() {}

  void OnCreate() override;
  void Start() override;
  void OnTriggerEnter(dw::Collider& other) override;

  [[nodiscard]] TaskCompleteMessage* Message() const { return _TaskCompleteMessage.Get(); }

 private:
  void Bind();
  void ApplyCompletedLook();
  dw::Handle<TaskCompleteMessage> _TaskCompleteMessage;
  bool bound_ = false;
};

class TaskCompleteMessage : public dw::Component {
 public:
  static inline dw::Handle<TaskCompleteMessage> instance;
  dw::Handle<dw::Text> _textDesc;

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;
  void _Close();
};

}  // namespace duskwell

#pragma once
// Base of every behaviour attached to a scene object. The engine calls the virtual entry points;
// their order within a frame is written down in engine/runtime/frame_loop.h.
#include <string>
#include <typeinfo>
#include <memory>
#include <vector>

#include "engine/object/handle.h"
#include "engine/object/sequence.h"

namespace dw {

class SceneObject;
class Transform;
class Scene;
class Collider;

class Component : public Lifetime {
 public:
  Component() = default;
  virtual ~Component();

  [[nodiscard]] SceneObject& Object() const { return *owner_; }
  [[nodiscard]] Transform& GetTransform() const;
  [[nodiscard]] Scene& GetScene() const;
  // Registered class name ("" for a type that was never registered).
  [[nodiscard]] const std::string& TypeName() const;
  // Start order within a frame: lower first; the scene's start-up component uses a low value.
  [[nodiscard]] virtual int ExecutionOrder() const { return 0; }
  // Set by the component registry: maps a C++ type to its registered name.
  static inline const std::string* (*typeNameResolver)(const std::type_info&) = nullptr;

  // A disabled component gets no Update/FixedUpdate/LateUpdate; its sequences keep running.
  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  [[nodiscard]] bool IsActiveAndEnabled() const;
  [[nodiscard]] bool Started() const { return started_; }
  [[nodiscard]] bool Destroying() const { return destroying_; }

  // Entry points.
  virtual void OnCreate() {}   // once, right after instantiation (fields are already set)
  virtual void Start() {}      // once, before the first Update
  // The base versions of the three per-frame steps mark the step unused, so the scene stops
  // calling it for this component (most components of a level have none of them).
  virtual void Update() { unusedSteps_ |= kUnusedUpdate; }          // once per frame
  virtual void LateUpdate() { unusedSteps_ |= kUnusedLateUpdate; }  // after updates and sequences
  virtual void FixedUpdate() { unusedSteps_ |= kUnusedFixedUpdate; }  // once per physics step
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnTap() {}      // pointer pressed on this object's collider, not taken by the UI
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Sequences owned by this component. StartSequence runs the first steps at once.
  int StartSequence(Sequence sequence);
  void StopSequence(int id);
  void StopAllSequences();
  [[nodiscard]] bool HasSequences() const { return !sequences_.empty(); }
  // Advances this component's sequences (the frame loop calls it).
  void TickSequences(float now, long long frame);

 private:
  friend class SceneObject;
  friend class Scene;
  struct Running {
    int id;
    Sequence sequence;
    bool stopped = false;
  };
  enum : unsigned char { kUnusedUpdate = 1, kUnusedLateUpdate = 2, kUnusedFixedUpdate = 4 };
  SceneObject* owner_ = nullptr;
  unsigned char unusedSteps_ = 0;
  const std::string* typeName_ = nullptr;
  std::vector<std::unique_ptr<Running>> sequences_;
  int stopEpoch_ = 0;
  bool dead_ = false;
  int nextSequenceId_ = 1;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool destroying_ = false;
  bool ticking_ = false;
};

}  // namespace dw

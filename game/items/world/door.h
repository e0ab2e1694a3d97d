#pragma once
// A door leaf turning about its hinge (the object's origin). A tap toggles it; characters and
// pets walking into its trigger open it and it shuts behind them 0.3 s later. The player never
// opens a door by walking into it.
#include "engine/object/handle.h"
#include "game/items/world/WorldObject.h"

namespace duskwell {

class door : public DeferredTapObject {
 public:
  static constexpr float kPassSeconds = 0.3f;

  float Angle = 90;  // degrees added to the closed heading when open

  void OnCreate() override;
  void OnTriggerEnter(dw::Collider& other) override;
  void Act() override;  // toggle
  void _OpenDoor();
  void _CloseDoor();

  [[nodiscard]] bool IsOpen() const { return Open; }
  [[nodiscard]] float ClosedHeading() const { return AngleY; }

 private:
  void Turn(bool open);
  void PlayDoorSound();
  dw::Sequence LetThrough();
  bool Open = false;
  float AngleY = 0;
  dw::Handle<dw::SceneObject> _sound;
};

}  // namespace duskwell

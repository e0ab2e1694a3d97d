#pragma once
// A chest in the level: walking into it offers a video for +30 coins.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace duskwell {

class CanvasReward;

class ChestADmoney : public dw::Component {
 public:
  void OnTriggerEnter(dw::Collider& other) override;
  [[nodiscard]] CanvasReward* Window() const { return _messageReward.Get(); }

 private:
  dw::Handle<CanvasReward> _messageReward;
};

// Stops the player walking on behind a window (the controller sits above this library).
void ReleasePlayerControls(dw::Scene& scene);

}  // namespace duskwell

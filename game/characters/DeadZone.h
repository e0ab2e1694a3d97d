#pragma once
// A deadly volume (a broken floor, an open shaft): the player walking in loses a life at once,
// is put back at the spawn marker with the game paused, and on the next frame gets the
// life-loss window or, with no lives left, the game over.
#include <string>

#include "engine/object/component.h"

namespace duskwell {

class DeadZone : public dw::Component {
 public:
  static constexpr int kReady = 0, kHandling = 1;

  int _State = kReady;

  void OnTriggerEnter(dw::Collider& other) override;
  dw::Sequence _SetState0();
  // Loading overlay, 2 s, then the scene.
  dw::Sequence _LoadScene(std::string sceneName);
};

}  // namespace duskwell

#pragma once
// The ears of the scene, usually on the player's camera. Only the first active and enabled
// listener (in creation order) is used; with none, everything plays silently.
#include "engine/object/component.h"

namespace dw {

class AudioListener : public Component {
 public:
  void OnCreate() override;
  void OnDestroy() override;
};


}  // namespace dw

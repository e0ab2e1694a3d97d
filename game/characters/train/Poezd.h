#pragma once
// The train: rolls forward along z at a steady speed and carries whoever stands on it.
#include "engine/core/math.h"
#include "engine/object/component.h"

namespace duskwell {

class Poezd : public dw::Component {
 public:
  static constexpr float kSpeed = 6;  // [m/s]
  // After the frame's updates, so rays cast in them meet the train where it is drawn.
  void LateUpdate() override;

  // Whether the player stands on a part of this train (a short ray down from the feet).
  bool Carries(const dw::Vec3& feet);
};

}  // namespace duskwell

#pragma once
// The short-lived pieces of a hit: splinters, sparks or blood drops thrown out from the hit point.
// The template holds the pieces as children; this gives each a random outward kick, lets them
// fall and shrink, and removes the whole effect when its time is up.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/scene_object.h"

namespace duskwell {

class FxBurst : public dw::Component {
 public:
  float _TimeLife = 0.35f;  // [s]
  float _Speed = 1.5f;      // [m/s] of the fastest piece
  float _Gravity = 6;       // [m/s^2]
  std::string _Leave;       // template left behind at the hit point (a bullet hole), "" for none

  void OnCreate() override;
  void Update() override;

 private:
  struct Piece {
    dw::Handle<dw::SceneObject> object;
    dw::Vec3 velocity;
    dw::Vec3 scale;
  };
  std::vector<Piece> pieces_;
  float age_ = 0;
};

}  // namespace duskwell

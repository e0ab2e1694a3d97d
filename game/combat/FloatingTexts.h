#pragma once
// Floating 3D texts: the damage number that rises from a hit and fades out, and the price label
// of shop items. Whoever creates one places it and sets its text.
#include <string>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Scene;
class Text3D;
}  // namespace dw

namespace duskwell {

class text3Ddamage : public dw::Component {
 public:
  static constexpr float kTurnRate = 10;   // [rad/s]
  static constexpr float kRiseSpeed = 2;   // [m/s]

  dw::Handle<dw::Text3D> _Text3D;
  float _TimeLife = 1;  // [s]

  void Update() override;
};

class text3Dprice : public dw::Component {
 public:
  dw::Handle<dw::Text3D> _Text3D;
};

// Places "UI3D/text3Ddamage" at `at` showing `text`; nullptr when the template is missing.
text3Ddamage* ShowDamageText(dw::Scene& scene, const dw::Vec3& at, const std::string& text);

// Turns `forward` towards `target` (both unit length) by at most `maxRadians`.
dw::Vec3 TurnTowards(const dw::Vec3& forward, const dw::Vec3& target, float maxRadians);

}  // namespace duskwell

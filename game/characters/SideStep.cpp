#include "game/characters/SideStep.h"

#include "game/characters/GuestRandom.h"

namespace duskwell {

dw::Vec3 RandomSideStep(const dw::Transform& t) {
  const float forward = static_cast<float>(GuestRandom::PlusMinus() * GuestRandom::Range(kSideStepMin, kSideStepMax + 1));
  const float right = static_cast<float>(GuestRandom::PlusMinus() * GuestRandom::Range(kSideStepMin, kSideStepMax + 1));
  return t.Position() + t.Forward() * forward + t.Right() * right;
}

}  // namespace duskwell

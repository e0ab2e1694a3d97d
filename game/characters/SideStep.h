#pragma once
// The random side step walkers, collectors and hiders share: 4 to 9 m along each of the
// character's forward and right axes, each way at random.
#include "engine/core/math.h"
#include "engine/object/transform.h"

namespace duskwell {

inline constexpr int kSideStepMin = 4;  // [m]
inline constexpr int kSideStepMax = 9;  // [m], inclusive

dw::Vec3 RandomSideStep(const dw::Transform& t);

class Bots;
// A side step counts only on the mesh: a path to a point inside a wall ends short of it.
bool SideStepReachable(Bots& bot, const dw::Vec3& point);

}  // namespace duskwell

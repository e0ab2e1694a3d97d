#pragma once
// The random side step walkers, collectors and hiders share: 4 to 9 m along each of the
// character's forward and right axes, each way at random.
#include <random>

#include "engine/core/math.h"
#include "engine/object/transform.h"

namespace duskwell {

inline constexpr int kSideStepMin = 4;  // [m]
inline constexpr int kSideStepMax = 9;  // [m], inclusive

// Drawn from the guests' shared stream, or from `stream` for a character with a stream of its own.
dw::Vec3 RandomSideStep(const dw::Transform& t);
dw::Vec3 RandomSideStep(const dw::Transform& t, std::mt19937& stream);

class Bots;
// A side step counts only on the mesh and by a short way: a path to a point inside a wall ends
// short of it, and one to the far side of a wall goes round by the stairs.
bool SideStepReachable(Bots& bot, const dw::Vec3& point);

}  // namespace duskwell

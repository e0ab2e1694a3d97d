#pragma once
// What the bot notices of the chasing enemies and danger zones of a night.
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace dw {
class Scene;
}

namespace duskwell::autoplay {

// The nearest zombie or officer hunting the player within `range` metres, or none.
std::optional<dw::Vec3> NearestHunter(dw::Scene& scene, const dw::Vec3& me, float range);
// The least distance from a path to a hunting zombie or officer; a large number when none hunts.
float HunterDistanceToPath(dw::Scene& scene, const std::vector<dw::Vec3>& corners);
// The centre of the nearest dead zone at floor level, or none.
std::optional<dw::Vec3> NearestDeadZone(dw::Scene& scene, const dw::Vec3& me);

// The nearest spawner with enemies still to come, or none.
std::optional<dw::Vec3> NearestSpawner(dw::Scene& scene, const dw::Vec3& me);

}  // namespace duskwell::autoplay

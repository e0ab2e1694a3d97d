#pragma once
// Walking a navmesh path with first-person controls: which way to turn the view (mouse pixels)
// and whether to hold the forward key. Pure arithmetic, so it can be checked in isolation.
#include <vector>

#include "engine/core/math.h"

namespace duskwell::autoplay {

// Yaw in degrees that faces from `from` to `to` (positive yaw turns +Z towards +X).
float YawTowards(const dw::Vec3& from, const dw::Vec3& to);
// `degrees` brought into (-180, 180].
float WrapDegrees(float degrees);

// The corner to walk to next: the first corner after the start that is farther than `reach`
// metres across the floor; the last corner when all are near; the position itself for none.
dw::Vec3 NextCorner(const std::vector<dw::Vec3>& corners, const dw::Vec3& position, float reach);

// Shortest distance from `point` to the polyline through `corners` (infinity for none).
float DistanceToPath(const std::vector<dw::Vec3>& corners, const dw::Vec3& point);

struct SteerCommand {
  dw::Vec2 mouse{0, 0};  // screen pixels this frame (y down)
  bool forward = false;  // hold the forward key
};
// Turns from the current view (yaw, pitch in degrees, pitch positive up) towards `targetYaw`
// with a level view; `degreesPerPixel` is the look gain. Walks only when roughly facing.
SteerCommand Steer(float yaw, float pitch, float targetYaw, float degreesPerPixel);

// Distance across the floor, height left out.
inline float Flat(const dw::Vec3& a, const dw::Vec3& b) { return glm::length(dw::Vec2(a.x - b.x, a.z - b.z)); }

inline constexpr float kMaxMousePixels = 120;   // per frame, like a quick hand
inline constexpr float kWalkWithin = 40;        // degrees off the way and still walking

}  // namespace duskwell::autoplay

/*
 * Turns path corners and the current view into one frame of mouse and forward-key input.
 * NextCorner picks the point to head for, YawTowards gives the yaw that faces a point, and Steer
 * measures the turn still needed through WrapDegrees. No state is kept between calls.
 */
#include "app/autoplay/steering.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace duskwell::autoplay {

float YawTowards(const dw::Vec3& from, const dw::Vec3& to) {
  return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

float WrapDegrees(float degrees) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270 becomes
  // -90, and -180 becomes 180.
  float d = std::fmod(degrees, 360.0f);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

float DistanceToPath(const std::vector<dw::Vec3>& corners, const dw::Vec3& point) {
  if (corners.empty()) return std::numeric_limits<float>::infinity();
  float best = glm::distance(corners[0], point);
  for (size_t i = 1; i < corners.size(); ++i) {
    const dw::Vec3 a = corners[i - 1], ab = corners[i] - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the leg itself; two equal corners give a zero length,
    // where t = 0 avoids the division.
    const float t = len2 > 0 ? std::clamp(glm::dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, glm::distance(a + ab * t, point));
  }
  return best;
}

dw::Vec3 NextCorner(const std::vector<dw::Vec3>& corners, const dw::Vec3& position, float reach) {
  if (corners.empty()) return position;
  // Resume from the leg the walker is on, so corners already passed are never walked back to.
  size_t from = 1;
  float nearest = std::numeric_limits<float>::infinity();
  for (size_t i = 1; i < corners.size(); ++i) {
    const float d = DistanceToPath({corners[i - 1], corners[i]}, position);
    if (d < nearest) nearest = d, from = i;
  }
  // With corners at x = 0, 10 and 20 and the walker at x = 12, the second leg is nearest, so the
  // search starts at 20 and not at 10.
  for (size_t i = from; i < corners.size(); ++i) {
    const dw::Vec2 d(corners[i].x - position.x, corners[i].z - position.z);
    if (glm::length(d) > reach) return corners[i];
  }
  return corners.back();
}

SteerCommand Steer(float yaw, float pitch, float targetYaw, float degreesPerPixel) {
  SteerCommand c;
  const float gain = std::max(degreesPerPixel, 1e-3f);
  const float yawError = WrapDegrees(targetYaw - yaw);
  // A 30 degree error at 0.1 degrees per pixel asks for 300 pixels and gets 120, the rest being
  // left to later frames; forward is held already, as 30 is under 40.
  c.mouse.x = std::clamp(yawError / gain, -kMaxMousePixels, kMaxMousePixels);
  c.mouse.y = std::clamp(pitch / gain, -kMaxMousePixels, kMaxMousePixels);  // level the view (y down)
  c.forward = std::fabs(yawError) < kWalkWithin;
  return c;
}

}  // namespace duskwell::autoplay

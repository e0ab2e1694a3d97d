#pragma once
// Vector math for the whole engine and game: glm under our own short names.
#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace dw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};  // +Z is forward, +X right, +Y up (left-handed view as the content is authored)
inline constexpr Vec3 kRight{1, 0, 0};

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last).
Quat QuatFromEulerDegrees(const Vec3& degrees);
// Inverse of QuatFromEulerDegrees; angles in [0, 360).
Vec3 EulerDegreesFromQuat(const Quat& q);
// Rotation that turns +Z to `forward` with `up` kept as close as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Unsigned angle in degrees between two vectors; 0 when either is zero.
float AngleDegrees(const Vec3& a, const Vec3& b);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Vector shortened to at most `maxLength`.
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec2 ClampMagnitude(const Vec2& v, float maxLength);

}  // namespace dw

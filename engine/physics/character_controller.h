#pragma once
// A walking body: an upright capsule moved by Move() through the world with sweeps, sliding
// along walls, stepping up ledges up to stepOffset and refusing slopes steeper than slopeLimit.
// It keeps skinWidth of space to what it touches. Move applies no gravity: callers add their
// own downward motion every frame (which also keeps IsGrounded() true on floors).
//
// The controller is also a collider (never a trigger) on its object's layer: rays hit it,
// triggers see it, dynamic bodies bump into it. It is not blocked by colliders on its own
// object or its children. While disabled it is out of the world and code may place the
// object directly (Transform::SetPosition); enabling it again puts it back there.
#include <cstdint>

#include "engine/physics/collider.h"

namespace dw {

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool Has(CollisionFlags set, CollisionFlags flag) { return (set & flag) != CollisionFlags::None; }

class CharacterController : public Collider {
 public:
  Vec3 center{0, 0, 0};     // capsule centre in the object's space [m]
  float radius = 0.5f;      // [m]
  float height = 2;         // end to end, caps included [m]
  float stepOffset = 0.3f;  // highest ledge climbed without a jump [m]
  float slopeLimit = 45;    // steepest walkable slope [degrees]
  float skinWidth = 0.08f;  // gap kept to touched surfaces [m]

  // Moves by `motion` [m, world space] as far as the world allows. Returns what was touched:
  // Below (standing on something), Sides (walls, steep slopes), Above (a ceiling stopped an
  // upward move). Does nothing (None) while disabled or inactive.
  CollisionFlags Move(const Vec3& motion);

  // Results of the last Move.
  [[nodiscard]] bool IsGrounded() const { return Has(flags_, CollisionFlags::Below); }
  [[nodiscard]] CollisionFlags Flags() const { return flags_; }
  // Motion actually made by the last Move divided by the frame time [m/s].
  [[nodiscard]] Vec3 Velocity() const { return velocity_; }

  [[nodiscard]] ShapeDesc Shape() const override;

 private:
  CollisionFlags flags_ = CollisionFlags::None;
  Vec3 velocity_{0, 0, 0};
};

}  // namespace dw

#pragma once
// What walls and floors hide, for the renderer: a building's inside (its enclosure) split into
// storeys by solid floors that span the whole enclosure, and rooms walled in solid except for a
// doorway and windows in the outer walls. From a camera inside the enclosure, a piece wholly in
// another storey cannot be seen (the straight line to it crosses a floor), nor a piece wholly in
// a room the camera is outside of while the room's door is shut. Pieces that cross a boundary,
// and everything seen from outside the enclosure, are drawn as before.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/scene_system.h"

namespace dw {

class Scene;

struct SightBox {
  Vec3 min{0}, max{0};
  [[nodiscard]] bool Contains(const Vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
  [[nodiscard]] bool ContainsSphere(const Vec4& s) const {
    return s.x - s.w >= min.x && s.y - s.w >= min.y && s.z - s.w >= min.z && s.x + s.w <= max.x && s.y + s.w <= max.y &&
           s.z + s.w <= max.z;
  }
};

class SightZones : public SceneSystem {
 public:
  explicit SightZones(Scene&) {}

  bool enabled = true;      // off: nothing is hidden (benchmarks compare both)
  bool hideLights = true;   // off: lights shine through walls and floors as before

  // Every rule holds only for a camera inside the enclosure; the outer walls' windows may look
  // out but never back into the same building.
  void SetEnclosure(const SightBox& box) { enclosure_ = box; }
  // Clear height of one storey [floorY, ceilingY]; storeys must not overlap.
  void AddStorey(float floorY, float ceilingY) { storeys_.push_back({floorY, ceilingY}); }
  // `open` says whether the room's doorway lets sight through now.
  void AddRoom(const SightBox& box, std::function<bool()> open) { rooms_.push_back({box, std::move(open), false}); }
  void Clear();
  [[nodiscard]] bool Empty() const { return storeys_.empty() && rooms_.empty(); }

  // Once per camera, before Hides.
  void BeginCamera(const Vec3& eye);
  // True when nothing of the sphere can be seen from the camera of the last BeginCamera.
  [[nodiscard]] bool Hides(const Vec4& sphere) const;
  // True when a light at `light` cannot reach the seen side of a piece within `sphere`: it
  // shines inside a shut room the camera is outside of, or from another storey. Lights have no
  // shadows, so without this they would shine through walls and floors.
  [[nodiscard]] bool HidesLight(const Vec3& light, const Vec4& sphere) const;

 private:
  struct Storey {
    float floorY, ceilingY;
  };
  struct Room {
    SightBox box;
    std::function<bool()> open;
    bool hidden;
  };
  SightBox enclosure_;
  std::vector<Storey> storeys_;
  std::vector<Room> rooms_;
  [[nodiscard]] int StoreyOf(const Vec4& sphere) const;
  bool active_ = false;  // camera inside the enclosure
  int cameraStorey_ = -1;
  bool anyRoomHidden_ = false;
};

}  // namespace dw

#pragma once
// A box cut out of the navmesh while the component is enabled and its object active (a built
// barrier, a closed gate). Carving rebuilds the touched tiles in the next navigation step, or at
// once when the navmesh exists; agents whose path crosses the box plan again.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/object/component.h"

namespace dw {

class NavigationSystem;

class NavMeshObstacle : public Component {
 public:
  Vec3 center{0, 0, 0};  // box centre in the object's local space [m]
  Vec3 size{1, 1, 1};    // box size in local space [m], scaled by the object
  bool carve = true;     // false: the box is not cut out (agents walk through it)

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // True once the box is cut into the navmesh.
  [[nodiscard]] bool Carved() const { return ref_ != 0; }

 private:
  friend class NavigationSystem;
  NavigationSystem* system_ = nullptr;
  std::uint32_t ref_ = 0;    // tile-cache obstacle, 0 while not carved
  Vec3 placedCenter_{0, 0, 0};
  Vec3 placedHalf_{0, 0, 0};
  float placedYaw_ = 0;      // [radians]
};

}  // namespace dw

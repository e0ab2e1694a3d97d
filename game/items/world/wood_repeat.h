#pragma once
// A board structure built from boards in the backpack (a ramp, a bridge). Until built it is a
// see-through ghost that blocks nothing and keeps characters' paths off it; once built it is
// solid and walkable. _Count is the boards it takes.
#include <memory>

#include "engine/object/handle.h"
#include "game/items/Objects.h"

namespace dw {
class BoxCollider;
class Material;
class MeshRenderer;
class NavMeshObstacle;
}  // namespace dw

namespace duskwell {

class wood_repeat : public Objects {
 public:
  static constexpr const char* kBoards = "wood";

  dw::Handle<dw::MeshRenderer> _MeshRenderer;
  dw::Handle<dw::BoxCollider> _BoxCollider;
  std::shared_ptr<const dw::Material> _alpha;  // the ghost look until built
  dw::Handle<dw::NavMeshObstacle> _NavMeshObstacle;

  void OnCreate() override;
  void _Action() override;

  [[nodiscard]] bool Built() const { return _State == 1; }

 private:
  std::shared_ptr<const dw::Material> _DefaultMaterial;
  dw::Handle<dw::SceneObject> _message;
  int _State = 0;
};

}  // namespace duskwell

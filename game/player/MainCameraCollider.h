#pragma once
// Places the view camera in the head (first person) or behind and above the body (third
// person). In third person a trigger sphere on the camera probes for scenery: a contact pulls
// the camera into the head until three half-second probe ticks pass without one.
#include <functional>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
class SphereCollider;
}  // namespace dw

namespace duskwell {

class MainCameraCollider : public dw::Component {
 public:
  dw::Handle<dw::SceneObject> _Camera;  // moved in its parent's (the body's) space
  dw::Handle<dw::SphereCollider> _SphereCollider;
  bool _ProcessFirst = false;  // a move to first person is wanted
  bool _Process3D = false;     // a move to third person is wanted
  float _TimerCheck = 0;       // game time of the last probe tick [s]
  int _CountCollde = 0;        // probe ticks left before third person may come back
  bool _Camera3Dvalue = true;  // third person is allowed

  static inline dw::Handle<MainCameraCollider> instance;
  static inline int _State = 1;  // 1 at or going to first person, 0 arrived in third person
  static inline dw::Vec3 _FirstPositionCamera{0, 1.2f, 0.1f};
  static inline dw::Vec3 _3dPositionCamera{0, 1.6f, -1};

  static constexpr float kProbeTick = 0.5f;   // [s]
  static constexpr int kContactTicks = 3;
  static constexpr float kSpeedToFirst = 6;   // [m/s]
  static constexpr float kSpeedToThird = 4;   // [m/s]

  void Start() override;
  void Update() override;
  void OnTriggerEnter(dw::Collider& other) override;
  void OnDestroy() override;

  void _SetCameraFirstLock();
  void _SetCameraFirstUnlock();
  void _SetCamera3D();

 private:
  dw::Sequence MoveToFirst();
  dw::Sequence MoveToThird();
  void StartMoveToFirst();
  void StartMoveToThird();
  [[nodiscard]] static bool DialogShowing();

 public:
  // Set by the folder that shows dialogues: while one shows, the head stays visible.
  static inline std::function<bool()> _DialogShowing;
};

}  // namespace duskwell

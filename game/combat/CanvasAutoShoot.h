#pragma once
// The automatic-fire window: confirms that the panel fires by itself whenever the view rests on
// something that takes damage, or turns that off. Modal; its buttons appear after a moment so a
// stray tap cannot dismiss it unread.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
}

namespace duskwell {

class CanvasAutoShoot : public dw::Component {
 public:
  static inline dw::Handle<CanvasAutoShoot> instance;
  static constexpr float kButtonsAfter = 1.5f;  // [s]

  dw::Handle<dw::SceneObject> _ButtonExit;  // "Automatic fire is enabled!": keep it on
  dw::Handle<dw::SceneObject> _ButtonOff;   // "Disable"

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

  void _Close();
  void _Disable();

 private:
  dw::Sequence ShowButtonsLater();
  void Exit();
};

}  // namespace duskwell

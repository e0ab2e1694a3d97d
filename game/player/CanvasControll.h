#pragma once
// The layer of on-screen controls of a level: movement and look joysticks, the jump button and
// the desktop interaction hint. With mouse and keyboard the touch images are off and the layer
// keeps the cursor locked while the player plays.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/joystick.h"

namespace dw {
class Image;
class SceneObject;
}  // namespace dw

namespace duskwell {

class CanvasControll : public dw::Component {
 public:
  static inline dw::Handle<CanvasControll> instance;
  static inline bool _showCursorAlways = false;  // a window needs a free cursor; clicks do not lock it

  dw::Handle<dw::SceneObject> _buttonJump;
  bool _stateJump = true;
  std::vector<dw::Handle<dw::Image>> _imagesMobile;
  dw::Handle<dw::SceneObject> _helpButtonClick;
  bool _Click3DWorld = true;  // taps on 3D objects are accepted

  static constexpr float kBlockSeconds = 0.1f;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDestroy() override;

  void _Hide();
  void _Show();
  void _HideJump();
  void _ShowJump();
  void _showCursor();
  void _hideCursor();
  void _ShowButtonClick();
  void _HideButtonClick();
  void _BlockClick3DWorld();

 private:
  dw::Sequence UnblockLater();
  int unblock_ = 0;
};

// The look joystick: like the floating one, but Recentre() zeroes it and centres the knob while
// the finger stays down, so a finger held still stops the turning without losing the stick.
class LookJoystick : public dw::FloatingJoystick {
 public:
  void Recentre() {
    input_ = {0, 0};
    PlaceHandle();
  }
};

}  // namespace duskwell

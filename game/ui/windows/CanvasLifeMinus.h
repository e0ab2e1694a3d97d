#pragma once
// The life-loss window: the whole heart with the count before the loss, an interstitial offered
// at 2 s, then the broken heart with the new count and the OK button (at 3 s).
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
class Text;
}  // namespace dw

namespace duskwell {

class CanvasLifeMinus : public dw::Component {
 public:
  static constexpr float kAdAt = 2.0f;      // seconds after opening
  static constexpr float kBreakAfter = 1.0f;  // seconds after the ad offer

  dw::Handle<dw::SceneObject> _Heart;
  dw::Handle<dw::SceneObject> _HeartDestroy;
  dw::Handle<dw::SceneObject> _ButtonOk;
  dw::Handle<dw::Text> _Text;

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;
  void _CloseWindow();

 private:
  dw::Sequence BreakHeart();
};

}  // namespace duskwell

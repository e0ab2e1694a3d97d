#pragma once
// The "Win" and "GameOver" scenes: the result panel appears after a pause; OK goes to "Main".
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
class Text;
}  // namespace dw

namespace duskwell {

class ControllerSceneWin : public dw::Component {
 public:
  static constexpr float kPanelDelay = 5.0f;

  dw::Handle<dw::SceneObject> _Canvas;  // the result panel
  dw::Handle<dw::Text> _CoinsValue;     // "+<coins earned>", negative after the plus when spent
  dw::Handle<dw::Text> _TimeGameValue;  // play time of the level

  void Start() override;
  void OnDestroy() override;
  void _ClickOk();

 private:
  dw::Sequence ShowPanel();
};

class ControllerSceneGameOver : public dw::Component {
 public:
  static constexpr float kSaveAt = 2.0f;
  static constexpr float kPanelAfterSave = 3.0f;

  dw::Handle<dw::SceneObject> _Canvas;

  void Start() override;
  void OnDestroy() override;
  void _ExitScene();

 private:
  dw::Sequence SaveThenShow();
};

}  // namespace duskwell

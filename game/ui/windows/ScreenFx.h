#pragma once
// Short screen effects: the blood splash when the player is hit (3 s) and the fade from black
// when a scene or window opens. Both count time whether or not the game is paused.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
class Graphic;
}  // namespace dw

namespace duskwell {

class CanvasBlood : public dw::Component {
 public:
  dw::Handle<dw::SceneObject> _imageBlood;
  void Update() override;
  [[nodiscard]] float TimeLeft() const { return _timerLeft; }

 private:
  float _timerLeft = 3.0f;
};

class FxBlackWhite : public dw::Component {
 public:
  float TimerLeft = 1.0f;           // fade time in seconds; then the overlay stays as long again
  dw::Handle<dw::Graphic> image;    // the full-screen picture that fades
  void Update() override;
  [[nodiscard]] float GetAlpha() const { return Alpha; }

 private:
  float Alpha = 1.0f;
};

}  // namespace duskwell

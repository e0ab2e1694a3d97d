#pragma once
// The settings window (look sensitivity, first-person view, controls, back to the main menu) and the HUD
// button that opens it (also the O and Escape keys).
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
class Text;
}  // namespace dw

namespace duskwell {

// One decimal place: ×10, nearest whole number with exact halves to the even one, ÷10.
[[nodiscard]] float RoundSensitivity(float value);
// The sensitivity as shown: the shortest decimal text that reads back as the same float ("1.1", "1").
[[nodiscard]] std::string SensitivityText(float value);

class CanvasSetup : public dw::Component {
 public:
  static constexpr float kSensitivityStep = 0.1f;
  static constexpr float kSensitivityMin = 0.1f;  // no upper limit

  dw::Handle<dw::Text> _SensValue;
  dw::Handle<dw::SceneObject> _Check;            // tick of the first-person toggle
  static inline bool _hideFirstPersonView = false;  // set by level start-up on desktop, for the process
  dw::Handle<dw::SceneObject> _FirstPersonView;  // the first-person row

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

  void _SensMinus();
  void _SensPlus();
  void _ChangeView();
  void _MainMenu();
  // Opens the controls window over this one.
  void _Controls();
  void _Close();

 private:
  void ShowSensitivity();
};

class SetupIco : public dw::Component {
 public:
  void Update() override;
  void _CLick();
  [[nodiscard]] dw::SceneObject* Window() const { return _Setup.Get(); }

 private:
  dw::Handle<dw::SceneObject> _Setup;  // the window opened from here, or none
};

}  // namespace duskwell

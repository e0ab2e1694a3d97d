#pragma once
// The controls window opened from the settings window: a row per action with its keyboard-or-
// mouse binding and its gamepad binding. Pressing a binding waits for the next key, mouse
// button or pad button (Escape gives up); a reset puts every default back. Changes are saved at
// once by the settings file's hook (app/game/settings_file).
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Text;
}  // namespace dw

namespace duskwell {

class CanvasBindings;

class BindingRow : public dw::Component {
 public:
  std::string _Action;
  dw::Handle<dw::Text> _KeyText;
  dw::Handle<dw::Text> _PadText;

  void _WaitKey();
  void _WaitPad();
  // Shows the current bindings, or "..." on the side that waits.
  void Show(bool keyWaiting, bool padWaiting);
};

class CanvasBindings : public dw::Component {
 public:
  static constexpr const char* kTemplate = "UI/CanvasBindings";
  dw::Handle<dw::Text> _Prompt;

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

  // `device` is "keyboard" or "pad" (dw::Actions::DeviceOf).
  void Wait(BindingRow& row, std::string device);
  void _ResetDefaults();
  void _Close();

  [[nodiscard]] bool Waiting() const { return waitRow_.Get() != nullptr; }

 private:
  void ShowAll();
  void EndWait(const std::string& prompt);
  dw::Handle<BindingRow> waitRow_;
  std::string waitDevice_;
  long long waitFrame_ = -1;
  std::string swallow_;  // the binding that ended a wait: its release is not a press of anything
};

}  // namespace duskwell

// UiSystem::ProcessPointer and ProcessFocus: the one place the UI reads dw::Input.
#include "engine/input/actions.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace dw {

void UiSystem::ProcessPointer(int screenW, int screenH) {
  std::vector<PointerSample>& samples = samples_;
  samples.clear();
  for (const Touch& t : Input::Touches()) {
    switch (t.phase) {
      case TouchPhase::Began: samples.push_back({t.fingerId, PointerPhase::Down, t.position}); break;
      case TouchPhase::Moved: samples.push_back({t.fingerId, PointerPhase::Move, t.position}); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: samples.push_back({t.fingerId, PointerPhase::Up, t.position}); break;
      case TouchPhase::Canceled: samples.push_back({t.fingerId, PointerPhase::Cancel, t.position}); break;
    }
  }
  // With mouse-as-touch the mouse already is finger 0 among the touches.
  if (!Input::MouseAsTouch()) {
    const Vec2 mouse = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) samples.push_back({kMousePointer, PointerPhase::Down, mouse});
    else if (Input::GetMouseButton(0) && mouseSeen_ && mouse != lastMouse_)
      samples.push_back({kMousePointer, PointerPhase::Move, mouse});
    if (Input::GetMouseButtonUp(0)) samples.push_back({kMousePointer, PointerPhase::Up, mouse});
    lastMouse_ = mouse;
    mouseSeen_ = true;
  }
  ProcessPointerSamples(screenW, screenH, samples);
}

void UiSystem::ProcessFocus() {
  // A captured pointer is playing, not in a menu; a hand back on the mouse needs no frame.
  if (Input::CursorLocked() || Input::GetMouseButtonDown(0) || Input::TouchCount() > 0) {
    focused_ = {};
    return;
  }
  const FocusActions names;
  auto pressed = [](const char* action) { return Actions::Defined(action) && Actions::Pressed(action); };
  if (pressed(names.up)) MoveFocus({0, -1});
  else if (pressed(names.down)) MoveFocus({0, 1});
  else if (pressed(names.left)) MoveFocus({-1, 0});
  else if (pressed(names.right)) MoveFocus({1, 0});
  else if (pressed(names.press) && !PressFocus()) MoveFocus({0, 1});
}

}  // namespace dw

/*
 * Lets the player rebind actions through a small state machine driven by Update. A row's button
 * calls Wait, which records the row, the device and the frame; later presses then cancel, rebind
 * or are ignored. A press that ends the wait goes into swallow_, and the window reacts to its
 * close key again only after that release has been taken. Rows hold no state of a wait: ShowAll
 * tells them what to display whenever a wait starts or ends.
 */
#include "game/ui/windows/CanvasBindings.h"

#include "engine/core/time.h"
#include "engine/input/actions.h"
#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/ui/text.h"
#include "game/core/localisation/Translate.h"
#include "game/player/OpenWindows.h"
#include "game/ui/windows/WindowCursor.h"

namespace duskwell {
namespace {

constexpr const char* kCancelKey = "key:escape";

// TranslateTex ids of the prompts this window writes itself (its fixed labels are in the template).
constexpr int kPressKey = 94, kPressPadButton = 95, kSetTo = 98, kDefaultsRestored = 99;

// Keys and pad buttons show the names printed on them; the mouse buttons are words.
std::string BindingLabel(const std::string& binding) {
  if (binding == "mouse:left") return TranslateTex::Text(111);
  if (binding == "mouse:right") return TranslateTex::Text(112);
  if (binding == "mouse:middle") return TranslateTex::Text(113);
  return dw::Actions::Label(binding);
}

// Joins the labels of the action's bindings for one device with commas, and gives a dash when
// there are none.
std::string Shown(const std::string& action, std::string_view device) {
  std::string out;
  for (const std::string& b : dw::Actions::Bindings(action))
    if (dw::Actions::DeviceOf(b) == device) out += (out.empty() ? "" : ", ") + BindingLabel(b);
  return out.empty() ? "-" : out;
}

// Climbs from the row itself through its parents; null when the row is not inside a controls
// window.
CanvasBindings* WindowOf(const dw::Component& row) {
  for (const dw::Transform* t = &row.GetTransform(); t; t = t->Parent())
    if (auto* w = t->Object().GetComponent<CanvasBindings>()) return w;
  return nullptr;
}

// Takes the release of `binding` this frame; true once it is up.
bool TakeRelease(const std::string& binding) {
  // Keeps the part after the colon: key:escape gives escape.
  const std::string_view name = std::string_view(binding).substr(binding.find(':') + 1);
  // A key that is no longer held also counts as released, so a missed release cannot block the
  // window.
  if (binding.starts_with("key:")) return dw::Input::TakeKeyUp(name) || !dw::Input::GetKey(name);
  if (binding.starts_with("pad:")) return dw::Input::TakePadButtonUp(name) || !dw::Input::GetPadButton(name);
  return true;  // mouse buttons close nothing
}

}  // namespace

void BindingRow::_WaitKey() {
  if (CanvasBindings* w = WindowOf(*this)) w->Wait(*this, "keyboard");
}

void BindingRow::_WaitPad() {
  if (CanvasBindings* w = WindowOf(*this)) w->Wait(*this, "pad");
}

void BindingRow::Show(bool keyWaiting, bool padWaiting) {
  if (dw::Text* t = _KeyText.Get()) t->SetText(keyWaiting ? "..." : Shown(_Action, "keyboard"));
  if (dw::Text* t = _PadText.Get()) t->SetText(padWaiting ? "..." : Shown(_Action, "pad"));
}

void CanvasBindings::OnCreate() {
  OpenWindows::Opened(*this);
  ShowAll();
  EndWait("");
}

void CanvasBindings::OnDestroy() { OpenWindows::Closed(*this); }

void CanvasBindings::ShowAll() {
  const BindingRow* waiting = waitRow_.Get();
  for (BindingRow* row : Object().GetComponentsInChildren<BindingRow>(true))
    row->Show(row == waiting && waitDevice_ == "keyboard", row == waiting && waitDevice_ == "pad");
}

void CanvasBindings::Wait(BindingRow& row, std::string device) {
  if (Waiting()) return;  // the press that ends a wait may also reach a button in focus
  PlayClick(GetTransform().Position());
  waitRow_ = dw::Handle<BindingRow>(&row);
  waitDevice_ = std::move(device);
  waitFrame_ = dw::Time::frameCount;
  if (dw::Text* p = _Prompt.Get())
    p->SetText(TranslateTex::Text(waitDevice_ == "pad" ? kPressPadButton : kPressKey));
  ShowAll();
}

void CanvasBindings::EndWait(const std::string& prompt) {
  waitRow_ = {};
  waitDevice_.clear();
  if (dw::Text* p = _Prompt.Get()) p->SetText(prompt);
  ShowAll();
}

void CanvasBindings::Update() {
  HoldWindowOpen();
  if (BindingRow* row = waitRow_.Get()) {
    const std::string press = dw::Input::FirstPressThisFrame();
    // The click that started the wait is no answer to it.
    if (press.empty() || dw::Time::frameCount == waitFrame_) return;
    // Tested before the device, so Escape also cancels a wait for a pad button and is never bound
    // here.
    if (press == kCancelKey) {
      swallow_ = press;
      EndWait("");
    } else if (dw::Actions::DeviceOf(press) == waitDevice_) {
      dw::Actions::Rebind(row->_Action, press);
      swallow_ = press;
      EndWait(TranslateTex::Text(kSetTo) + " " + BindingLabel(press));
    }
    return;
  }
  if (!swallow_.empty()) {
    // While the ending press is held the window ignores its close key; otherwise the Escape that
    // cancels a wait would close the window as well.
    if (!TakeRelease(swallow_)) return;
    swallow_.clear();
    // This frame still carries the release, so closing is looked at again from the next frame on.
    return;
  }
  if (OpenWindows::CloseKeyUp(*this, "")) _Close();
}

void CanvasBindings::_ResetDefaults() {
  PlayClick(GetTransform().Position());
  dw::Actions::ResetToDefaults();
  // Also drops a wait in progress and redraws the rows with the restored bindings.
  EndWait(TranslateTex::Text(kDefaultsRestored));
}

void CanvasBindings::_Close() {
  if (Object().Destroying()) return;
  PlayClick(GetTransform().Position());
  Object().SetActive(false);
  GetScene().Destroy(&Object());
}

}  // namespace duskwell

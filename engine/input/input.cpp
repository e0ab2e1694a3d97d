/*
 * Turns a stream of input events into per-frame state that game code polls. The Feed calls for
 * each device build an InputEvent and pass it to Feed, which shows it to the observer and then
 * applies it by kind to keys, mouse, touches or pad. A frame calls BeginFrame first, then feeds
 * events, then reads, because BeginFrame wipes the down and up edges, the motion and the finished
 * touches while held states carry over. The mouse can also drive a synthetic finger. Everything
 * lives in one State object without a lock, so calls belong on one thread.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace dw {
namespace {

// A quick tap can leave down and up both true in one frame while held is false; the edges last
// until BeginFrame.
struct ButtonState {
  bool held = false;
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
  bool upTaken = false;
};

constexpr int kMouseButtons = 3;

struct State {
  std::unordered_map<std::string, ButtonState> keys;
  std::array<ButtonState, kMouseButtons> mouse{};
  Vec2 mousePosition{0, 0};
  Vec2 mouseDelta{0, 0};  // screen pixels, y down, summed over the frame
  bool motionMuted = false;  // the cursor locked or unlocked this frame
  std::vector<Touch> touches;
  bool cursorLocked = false;
  bool cursorVisible = true;
  bool mouseAsTouch = false;
  Input::CursorHook cursorHook;
  Input::EventObserver observer;
  std::unordered_set<std::string> reportedAxes;
  std::unordered_map<std::string, ButtonState> pad;
  std::unordered_map<std::string, float> padAxes;
  bool padInUse = false;
  // The first press this frame in the text form Actions uses for bindings, such as "key:w"; empty
  // when nothing was pressed.
  std::string firstPress;
};

// A stick or trigger past this reads as a held direction button.
constexpr float kAxisButtonThreshold = 0.5f;
// Stick drift below this does not take the hand off the keyboard.
constexpr float kPadWakeThreshold = 0.3f;

State& S() {
  static State s;
  return s;
}

// Names are stored and looked up in lower case, so callers may use any case. The unsigned char
// cast is needed because tolower is undefined for most negative values.
std::string Lower(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Null for a key that has had no event since the last reset, which the readers treat as not held
// and without edges.
const ButtonState* FindKey(std::string_view key) {
  auto it = S().keys.find(Lower(key));
  return it == S().keys.end() ? nullptr : &it->second;
}

const ButtonState* FindMouse(int button) {
  if (button < 0 || button >= kMouseButtons) return nullptr;
  return &S().mouse[static_cast<size_t>(button)];
}

// Returns true only on a real change, which callers use to gate the pad wake-up, the first press
// and the mouse's finger.
bool Press(ButtonState& b, bool down) {
  if (down == b.held) return false;  // key repeat or a duplicate release: no new edge
  b.held = down;
  (down ? b.down : b.up) = true;
  return true;
}

void NoteFirstPress(std::string binding) {
  if (S().firstPress.empty()) S().firstPress = std::move(binding);
}

const char* MouseName(int button) {
  static constexpr const char* kNames[kMouseButtons] = {"left", "right", "middle"};
  return kNames[button];
}

const ButtonState* FindPad(std::string_view button) {
  auto it = S().pad.find(Lower(button));
  return it == S().pad.end() ? nullptr : &it->second;
}

void PressPad(const std::string& name, bool down) {
  if (Press(S().pad[name], down) && down) {
    S().padInUse = true;
    NoteFirstPress("pad:" + name);
  }
}

bool IsTrigger(std::string_view axis) { return axis == "lefttrigger" || axis == "righttrigger"; }

Touch* FindTouch(int fingerId) {
  for (Touch& t : S().touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void ApplyCursor() {
  if (S().cursorHook) S().cursorHook(S().cursorLocked, S().cursorVisible);
}

// The effect of each kind of event; the public Feed* calls go through Input::Feed to these.
void ApplyTouch(int fingerId, TouchPhase phase, Vec2 position) {
  if (phase == TouchPhase::Began) S().padInUse = false;
  Touch* t = FindTouch(fingerId);
  // BeginFrame gives this phase to fingers without news, so a fed one carries nothing to apply.
  if (phase == TouchPhase::Stationary) return;
  if (phase == TouchPhase::Began || !t) {
    // A finger we never saw go down (focus came back mid-touch) starts here.
    if (!t) {
      S().touches.push_back(Touch{fingerId, position, {0, 0}, TouchPhase::Began});
      t = &S().touches.back();
    } else {
      // The id went down again while its old touch is still listed. The entry is reused because
      // FindTouch returns the first match and would miss a second one with the same id.
      t->deltaPosition = {0, 0};
      t->phase = TouchPhase::Began;
    }
    t->position = position;
    // An unseen finger whose first event is Ended or Canceled goes on to take that phase below, so
    // it shows for one frame and is then removed.
    if (phase == TouchPhase::Began || phase == TouchPhase::Moved) return;
  }
  if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;  // gone this frame
  // Added up because several moves can arrive in one frame: going from x 10 to 14 to 19 gives 4 +
  // 5 = 9.
  t->deltaPosition += position - t->position;
  t->position = position;
  if (phase == TouchPhase::Moved) {
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;  // Began wins within its frame
  } else {
    t->phase = phase;
  }
}

void ApplyKey(std::string_view key, bool down) {
  if (key.empty()) return;
  const std::string name = Lower(key);
  if (Press(S().keys[name], down) && down) {
    S().padInUse = false;
    NoteFirstPress("key:" + name);
  }
}

void ApplyMouseButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtons) return;  // extra buttons are not read by the game
  ButtonState& b = S().mouse[static_cast<size_t>(button)];
  const bool changed = Press(b, down);
  if (changed && down) {
    S().padInUse = false;
    NoteFirstPress(std::string("mouse:") + MouseName(button));
  }
  // Only the left button drives the finger, and only on a real edge. The touch lands at the last
  // known mouse position, so a move has to be fed before the press that belongs to it.
  if (changed && button == 0 && S().mouseAsTouch)
    ApplyTouch(Input::kMouseFingerId, down ? TouchPhase::Began : TouchPhase::Ended, S().mousePosition);
}

void ApplyMouseMove(Vec2 position, Vec2 delta) {
  S().mousePosition = position;
  if (!S().motionMuted) S().mouseDelta += delta;
  if (S().mouseAsTouch && S().mouse[0].held) ApplyTouch(Input::kMouseFingerId, TouchPhase::Moved, position);
}

void ApplyPadButton(std::string_view button, bool down) {
  if (button.empty()) return;
  PressPad(Lower(button), down);
}

void ApplyPadAxis(std::string_view axis, float value) {
  if (axis.empty()) return;
  const std::string name = Lower(axis);
  // Triggers run 0..1 and sticks -1..1, so a negative trigger value reads as 0.
  value = std::clamp(value, IsTrigger(name) ? 0.0f : -1.0f, 1.0f);
  S().padAxes[name] = value;
  if (std::abs(value) > kPadWakeThreshold) S().padInUse = true;
  if (IsTrigger(name)) {
    PressPad(name, value > kAxisButtonThreshold);
    return;
  }
  // Both directions are updated on each event, so a stick flicked from 1 to -1 releases "leftx+"
  // and presses "leftx-" in the same call.
  PressPad(name + "+", value > kAxisButtonThreshold);
  PressPad(name + "-", value < -kAxisButtonThreshold);
}

}  // namespace

bool Input::GetKey(std::string_view key) {
  const ButtonState* b = FindKey(key);
  return b && b->held;
}

bool Input::GetKeyDown(std::string_view key) {
  const ButtonState* b = FindKey(key);
  return b && b->down;
}

bool Input::GetKeyUp(std::string_view key) {
  const ButtonState* b = FindKey(key);
  return b && b->up;
}

bool Input::GetMouseButton(int button) {
  const ButtonState* b = FindMouse(button);
  return b && b->held;
}

bool Input::GetMouseButtonDown(int button) {
  const ButtonState* b = FindMouse(button);
  return b && b->down;
}

bool Input::GetMouseButtonUp(int button) {
  const ButtonState* b = FindMouse(button);
  return b && b->up;
}

Vec2 Input::MousePosition() { return S().mousePosition; }

bool Input::TakeKeyUp(std::string_view key) {
  auto it = S().keys.find(Lower(key));
  // The first caller claims the release and later ones in the frame get false, while GetKeyUp
  // still reports it to everyone.
  if (it == S().keys.end() || !it->second.up || it->second.upTaken) return false;
  it->second.upTaken = true;
  return true;
}

float Input::GetAxisRaw(std::string_view axis) {
  if (axis == "Mouse X") return S().mouseDelta.x * kMouseAxisPerPixel;
  // Screen y grows downward, so the sign flips to make upward motion positive.
  if (axis == "Mouse Y") return -S().mouseDelta.y * kMouseAxisPerPixel;
  if (S().reportedAxes.emplace(axis).second)
    LogError("Input::GetAxisRaw: unknown axis '{}' (known: \"Mouse X\", \"Mouse Y\")", axis);
  return 0;
}

bool Input::GetPadButton(std::string_view button) {
  const ButtonState* b = FindPad(button);
  return b && b->held;
}

bool Input::GetPadButtonDown(std::string_view button) {
  const ButtonState* b = FindPad(button);
  return b && b->down;
}

bool Input::GetPadButtonUp(std::string_view button) {
  const ButtonState* b = FindPad(button);
  return b && b->up;
}

bool Input::TakePadButtonUp(std::string_view button) {
  auto it = S().pad.find(Lower(button));
  if (it == S().pad.end() || !it->second.up || it->second.upTaken) return false;
  it->second.upTaken = true;
  return true;
}

float Input::GetPadAxis(std::string_view axis) {
  auto it = S().padAxes.find(Lower(axis));
  return it == S().padAxes.end() ? 0.0f : it->second;
}

bool Input::PadInUse() { return S().padInUse; }

std::string Input::FirstPressThisFrame() { return S().firstPress; }

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= TouchCount()) {
    LogError("Input::GetTouch: index {} out of range ({} touches)", index, TouchCount());
    return Touch{-1, {0, 0}, {0, 0}, TouchPhase::Canceled};
  }
  return S().touches[static_cast<size_t>(index)];
}

// The reference is to live storage that BeginFrame and fed touches change, so copy the list to
// keep it.
const std::vector<Touch>& Input::Touches() { return S().touches; }

void Input::SetCursorLocked(bool locked) {
  if (S().cursorLocked == locked) return;
  S().cursorLocked = locked;
  // Locking or freeing the cursor can make the pointer jump, so motion already summed is dropped
  // and the rest of this frame's is ignored until BeginFrame.
  S().mouseDelta = {0, 0};
  S().motionMuted = true;
  if (Trace::Enabled()) Trace::Line("cursor", locked ? "captured" : "free");
  ApplyCursor();
}

bool Input::CursorLocked() { return S().cursorLocked; }

void Input::SetCursorVisible(bool visible) {
  if (S().cursorVisible == visible) return;
  S().cursorVisible = visible;
  ApplyCursor();
}

bool Input::CursorVisible() { return S().cursorVisible; }

void Input::SetMouseAsTouch(bool on) {
  if (S().mouseAsTouch == on) return;
  // A finger held by the mouse must not outlive the mode that made it.
  if (!on && S().mouse[0].held) ApplyTouch(kMouseFingerId, TouchPhase::Canceled, S().mousePosition);
  S().mouseAsTouch = on;
}

bool Input::MouseAsTouch() { return S().mouseAsTouch; }

void Input::SetCursorHook(CursorHook hook) {
  S().cursorHook = std::move(hook);
  // Called at once so a new hook gets the current state without waiting for a change.
  ApplyCursor();
}

void Input::BeginFrame() {
  State& s = S();
  for (auto& [name, b] : s.keys) b.down = b.up = b.upTaken = false;
  for (ButtonState& b : s.mouse) b.down = b.up = false;
  for (auto& [name, b] : s.pad) b.down = b.up = b.upTaken = false;
  s.firstPress.clear();
  s.mouseDelta = {0, 0};
  s.motionMuted = false;
  // Finished touches stay listed until here, so readers get a frame in which to see Ended or
  // Canceled.
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
}

void Input::FeedKey(std::string_view key, bool down) {
  Feed({.kind = InputEventKind::Key, .name = std::string(key), .value = down ? 1 : 0});
}

void Input::FeedMouseButton(int button, bool down) {
  Feed({.kind = InputEventKind::MouseButton, .code = button, .value = down ? 1 : 0});
}

void Input::FeedMouseMove(Vec2 position, Vec2 delta) {
  Feed({.kind = InputEventKind::MouseMove, .position = position, .delta = delta});
}

void Input::FeedPadButton(std::string_view button, bool down) {
  Feed({.kind = InputEventKind::PadButton, .name = std::string(button), .value = down ? 1 : 0});
}

void Input::FeedPadAxis(std::string_view axis, float value) {
  // Clamped before the event is built, so the observer sees a value in range; ApplyPadAxis clamps
  // again for events that come straight to Feed.
  Feed({.kind = InputEventKind::PadAxis, .name = std::string(axis), .amount = std::clamp(value, -1.0f, 1.0f)});
}

void Input::ReleasePad() {
  // Names are copied first because feeding can alter the maps being walked. Axes go before
  // buttons: zeroing "leftx" also lets go of "leftx+", which the held check below then skips, so
  // it is not fed as a button of its own.
  std::vector<std::string> held, moved;
  for (const auto& [name, b] : S().pad)
    if (b.held) held.push_back(name);
  for (const auto& [name, v] : S().padAxes)
    if (v != 0) moved.push_back(name);
  std::sort(held.begin(), held.end());  // a replay sees the same order
  std::sort(moved.begin(), moved.end());
  for (const std::string& a : moved) FeedPadAxis(a, 0);
  for (const std::string& b : held)
    if (GetPadButton(b)) FeedPadButton(b, false);  // the axes' own buttons went with them
}

void Input::FeedTouch(int fingerId, TouchPhase phase, Vec2 position) {
  Feed({.kind = InputEventKind::Touch, .code = fingerId, .value = static_cast<int>(phase), .position = position});
}

void Input::SetEventObserver(EventObserver observer) { S().observer = std::move(observer); }

void Input::Feed(const InputEvent& e) {
  // The observer sees each event before it is applied, even one that changes nothing, such as a
  // key repeat; feeding a recorded stream back through here takes the same path.
  if (S().observer) S().observer(e);
  switch (e.kind) {
    case InputEventKind::Key: ApplyKey(e.name, e.value != 0); break;
    case InputEventKind::MouseButton: ApplyMouseButton(e.code, e.value != 0); break;
    case InputEventKind::MouseMove: ApplyMouseMove(e.position, e.delta); break;
    case InputEventKind::Touch:
      // The phase arrives as a plain int, so a number outside 0..Canceled is dropped rather than
      // cast.
      if (e.value >= 0 && e.value <= static_cast<int>(TouchPhase::Canceled))
        ApplyTouch(e.code, static_cast<TouchPhase>(e.value), e.position);
      break;
    case InputEventKind::PadButton: ApplyPadButton(e.name, e.value != 0); break;
    case InputEventKind::PadAxis: ApplyPadAxis(e.name, e.amount); break;
  }
}

std::string_view InputEventKindName(InputEventKind kind) {
  switch (kind) {
    case InputEventKind::Key: return "key";
    case InputEventKind::MouseButton: return "mouseButton";
    case InputEventKind::MouseMove: return "mouseMove";
    case InputEventKind::Touch: return "touch";
    case InputEventKind::PadButton: return "padButton";
    case InputEventKind::PadAxis: return "padAxis";
  }
  return "?";
}

std::optional<InputEventKind> ParseInputEventKind(std::string_view name) {
  // Compares against InputEventKindName so both directions share one set of names. A new kind has
  // to be added to this list as well, or its name will not parse.
  for (InputEventKind k : {InputEventKind::Key, InputEventKind::MouseButton, InputEventKind::MouseMove, InputEventKind::Touch,
                           InputEventKind::PadButton, InputEventKind::PadAxis})
    if (InputEventKindName(k) == name) return k;
  return std::nullopt;
}

void Input::Reset() {
  State& s = S();
  s.keys.clear();
  s.mouse = {};
  s.mousePosition = s.mouseDelta = {0, 0};
  s.motionMuted = false;
  s.touches.clear();
  s.cursorLocked = false;
  s.cursorVisible = true;
  s.mouseAsTouch = false;
  s.cursorHook = nullptr;
  s.observer = nullptr;
  s.reportedAxes.clear();
  s.pad.clear();
  s.padAxes.clear();
  s.padInUse = false;
  s.firstPress.clear();
}

}  // namespace dw

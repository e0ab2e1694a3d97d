#pragma once
// The scene's UI: lays out every active root Canvas for a screen size, builds the draw list and
// routes the pointer. The frame loop calls ProcessPointer before the updates (so the world-tap
// logic can ask PointerTakenThisFrame) and BuildDrawList before rendering.
//
// Each canvas keeps its layout between frames and is laid out again only when something it read
// changed (rect fields, local scale, activity, children, components, groups, masks, graphics'
// flags, canvas scaler, screen size). Texts and colours are read at every draw.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/handle.h"
#include "engine/object/scene_system.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace dw {

class Scene;
class Canvas;
class CanvasLayout;
struct UiHit;

enum class PointerPhase : std::uint8_t { Down, Move, Up, Cancel };

struct PointerSample {
  int pointerId = kMousePointer;
  PointerPhase phase = PointerPhase::Down;
  Vec2 position{0, 0};  // screen pixels, y down
};

// Screen edges taken by notches and rounded corners, in pixels.
struct SafeAreaInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SafeAreaInsets&) const = default;
};

class UiSystem : public SceneSystem {
 public:
  // Controls of full-screen canvases keep out of these insets; full-screen backgrounds still
  // cover the whole screen. One setting for the process, from the command line or the platform.
  static void SetSafeArea(SafeAreaInsets insets);
  [[nodiscard]] static SafeAreaInsets SafeArea();
  // Dots per inch of the screen, 0 when unknown (then no canvas is capped in millimetres).
  static void SetScreenDpi(float dpi);
  [[nodiscard]] static float ScreenDpi();

  explicit UiSystem(Scene& scene);
  ~UiSystem() override;

  // Lays out and appends every canvas's quads, back to front (out is cleared first).
  void BuildDrawList(int screenW, int screenH, DrawList2D& out);
  // Brings the layout up to date without drawing (hit-testing and RectTransform::LastScreenRect
  // are then current).
  void Layout(int screenW, int screenH);

  // Reads dw::Input once for this frame: the touches, or the left mouse button when the mouse
  // does not act as a finger. Needs the input module.
  void ProcessPointer(int screenW, int screenH);
  // The same with explicit samples, in the order they happened.
  void ProcessPointerSamples(int screenW, int screenH, const std::vector<PointerSample>& samples);

  // A pointer went down on a UI graphic during the last ProcessPointer: the world ignores that tap.
  [[nodiscard]] bool PointerTakenThisFrame() const { return takenThisFrame_; }
  // A raycast-target graphic is under the point (last layout).
  [[nodiscard]] bool IsPointerOverUi(Vec2 screen) const { return Raycast(screen) != nullptr; }
  // The pointer went down on the UI and has not been released yet.
  [[nodiscard]] bool PointerCaptured(int pointerId) const;
  // Topmost raycast-target graphic under the point, nullptr when none (last layout).
  [[nodiscard]] Graphic* Raycast(Vec2 screen) const;

  // Focus for menus driven without a pointer (a gamepad's d-pad and A, or the arrow keys and
  // Enter): one button at a time carries a frame; moving picks the nearest button that way.
  // Only the buttons a click could reach count (topmost, not covered). Reads the actions named
  // in FocusActions each frame while the cursor is free (engine/ui/pointer_input.cpp).
  struct FocusActions {
    const char* up = "menu up";
    const char* down = "menu down";
    const char* left = "menu left";
    const char* right = "menu right";
    const char* press = "menu press";
  };
  void ProcessFocus();
  // `direction` in screen pixels (y down). With nothing in focus, focuses the top-left button.
  void MoveFocus(Vec2 direction);
  // Clicks the button in focus; false when nothing is.
  bool PressFocus();
  void ClearFocus() { focused_ = {}; }
  [[nodiscard]] Component* Focused() const;

  // Canvas calls these from OnCreate / OnDestroy: the canvases of the scene in creation order.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

 private:
  struct Press {
    int pointerId;
    Handle<Component> handler;  // nullptr: the press hit a graphic with no handler (still taken)
    Vec2 pressPosition, lastPosition;
  };
  void LayoutCanvases(int screenW, int screenH);
  [[nodiscard]] bool IsRootCanvas(const Canvas& canvas) const;
  [[nodiscard]] const UiHit* RaycastEntry(Vec2 screen) const;
  [[nodiscard]] Component* HandlerFor(Graphic& graphic) const;
  Press* FindPress(int pointerId);
  struct FocusTarget {
    Component* handler;
    ScreenRect rect;
  };
  [[nodiscard]] std::vector<FocusTarget> FocusTargets() const;
  void DrawFocus(DrawList2D& out) const;

  Scene& scene_;
  std::vector<std::unique_ptr<CanvasLayout>> canvases_;  // creation order
  std::vector<CanvasLayout*> order_;  // active root canvases of the last layout, back to front
  std::vector<PointerSample> samples_;  // ProcessPointer's, kept between frames
  std::vector<Press> presses_;
  bool takenThisFrame_ = false;
  Vec2 lastMouse_{0, 0};
  bool mouseSeen_ = false;
  Handle<Component> focused_;
};

}  // namespace dw

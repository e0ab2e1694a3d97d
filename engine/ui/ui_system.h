#pragma once
// The scene's UI: lays out every active root Canvas for a screen size, builds the draw list and
// routes the pointer. The frame loop calls ProcessPointer before the updates (so the world-tap
// logic can ask PointerTakenThisFrame) and BuildDrawList before rendering.
#include <vector>

#include "engine/core/math.h"
#include "engine/object/handle.h"
#include "engine/object/scene_system.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace dw {

class Scene;
class Canvas;

enum class PointerPhase : std::uint8_t { Down, Move, Up, Cancel };

struct PointerSample {
  int pointerId = kMousePointer;
  PointerPhase phase = PointerPhase::Down;
  Vec2 position{0, 0};  // screen pixels, y down
};

class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene) : scene_(scene) {}

  // Lays out and appends every canvas's quads, back to front (out is cleared first).
  void BuildDrawList(int screenW, int screenH, DrawList2D& out);
  // Lays out without drawing (hit-testing and RectTransform::LastScreenRect are then current).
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

 private:
  struct HitEntry {
    Handle<Graphic> graphic;
    ScreenRect rect;
    bool clipped = false;
    Vec4 clip{0, 0, 0, 0};
    bool interactable = true;  // false under a CanvasGroup that is not: taken, but no handler
  };
  struct Press {
    int pointerId;
    Handle<Component> handler;  // nullptr: the press hit a graphic with no handler (still taken)
    Vec2 pressPosition, lastPosition;
  };
  struct Walk;
  void LayoutCanvases(int screenW, int screenH, DrawList2D* out);
  void Visit(Walk& walk, SceneObject& object, const CanvasRect& rect, Vec2 scale, float alpha, bool raycasts,
             bool interactable, const Vec4* clip);
  [[nodiscard]] const HitEntry* RaycastEntry(Vec2 screen) const;
  static Component* HandlerFor(Graphic& graphic);
  Press* FindPress(int pointerId);

  Scene& scene_;
  std::vector<HitEntry> hits_;  // draw order: the last one is on top
  std::vector<Press> presses_;
  bool takenThisFrame_ = false;
  Vec2 lastMouse_{0, 0};
  bool mouseSeen_ = false;
};

}  // namespace dw

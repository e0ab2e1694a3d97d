#pragma once
// Private to engine/ui: the laid-out tree of one root canvas, kept between frames. It holds what
// the layout read (to tell cheaply whether anything changed) and what it produced: every graphic
// with its rect, alpha and scissor in draw order, and the pointer targets.
//
// Two kinds of change: the structure (objects, their activity, components, children) needs the
// tree walked again; values (rect fields, scales, groups, masks, graphics' flags, screen size)
// only need the rects placed again over the kept structure.
//
// Check() touches only live memory: a node's object is checked against its parent's live
// children before it is read, and components are held through handles.
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/handle.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace dw {

class SceneObject;
class Transform;

struct UiHit {
  Handle<Graphic> graphic;
  ScreenRect rect;
  bool clipped = false;
  Vec4 clip{0, 0, 0, 0};
  bool interactable = true;  // false under a CanvasGroup that is not: taken, but no handler
};

class CanvasLayout {
 public:
  enum class Change : std::uint8_t { None, Values, Structure };

  explicit CanvasLayout(Canvas& canvas) : canvas_(&canvas) {}

  [[nodiscard]] Canvas& GetCanvas() const { return *canvas_; }
  // What changed since the last layout, for this screen size.
  [[nodiscard]] Change Check(int screenW, int screenH) const;
  // Brings the layout up to date (whatever changed) and writes every RectTransform's last layout.
  void Update(int screenW, int screenH);
  // Appends the quads of every graphic of the last layout, back to front.
  void Draw(std::vector<Quad2D>& out) const;
  // Pointer targets of the last layout in draw order: the last one is on top.
  [[nodiscard]] const std::vector<UiHit>& Hits() const { return hits_; }

 private:
  struct RectFields {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    bool operator==(const RectFields&) const = default;
  };
  struct GroupFields {
    bool enabled = false;
    float alpha = 1;
    bool interactable = true, blocksRaycasts = true;
    bool operator==(const GroupFields&) const = default;
  };
  struct Node {
    // Structure.
    SceneObject* object = nullptr;
    int parent = -1;  // index in nodes_
    bool active = true, destroying = false;
    bool expanded = false;  // false: inactive or going; only the two flags above were read
    std::uint32_t compBegin = 0, compCount = 0;  // range of comps_
    std::uint32_t kidBegin = 0, kidCount = 0;    // range of kids_
    Handle<RectTransform> rect;
    Handle<CanvasGroup> group;
    Handle<RectMask2D> mask;
    bool hasRect = false, hasGroup = false, hasMask = false;
    // Values read by the last placement.
    Vec2 localScale{1, 1};
    RectFields rectFields{};
    GroupFields groupFields;
    bool maskEnabled = false;
    // What the placement made, handed to the children.
    CanvasRect placed;
    // Full-screen nodes (the root and whole-screen stretches under it) also hand down the safe
    // area: their other children are placed in it.
    bool full = false;
    CanvasRect safe;
    Vec2 scale{1, 1};
    float alpha = 1;
    bool raycasts = true, interactable = true;
    int clip = -1;  // for the children: index into clips_
  };
  struct Seen {
    const Component* component;
    const std::type_info* type;
  };
  struct Drawn {
    Handle<Graphic> graphic;
    int node = -1;
    bool enabled = false, raycastTarget = false;  // values read by the last placement
    ScreenRect rect;
    float alpha = 1;
    int clip = -1;  // index into clips_
  };

  void Gather(SceneObject& object, int parent);
  void Place();
  [[nodiscard]] static bool CoversParent(const RectTransform& rt, Vec2 localScale);
  [[nodiscard]] CanvasRect SafeRect(const CanvasRect& screen) const;
  [[nodiscard]] ScreenRect ToScreen(const CanvasRect& r) const;

  Canvas* canvas_;  // unregisters itself before it goes
  bool gathered_ = false, placed_ = false;
  int screenW_ = 0, screenH_ = 0;
  float scale_ = 1;
  bool raycasts_ = true;
  SafeAreaInsets insets_;
  std::vector<Node> nodes_;  // depth first: a parent before its children
  std::vector<Transform*> kids_;
  std::vector<Seen> comps_;
  std::vector<Drawn> drawn_;
  std::vector<Vec4> clips_;
  std::vector<UiHit> hits_;
};

}  // namespace dw

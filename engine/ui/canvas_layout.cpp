/*
 * Lays out one canvas tree and keeps the result until something it read has changed. Check
 * compares the live tree with the copies in nodes_, comps_, kids_ and drawn_; Update then walks
 * the tree again with Gather if the structure differs, and runs Place for either kind of change.
 * Place goes once over the nodes, parents first, handing rect, alpha, pointer flags and clip down,
 * and fills the draw data and hits_. Draw reads only what the last Place left, so Update has to
 * come before it.
 */
#include "engine/ui/canvas_layout.h"

#include <algorithm>

#include "engine/object/scene_object.h"

namespace dw {

// Canvas y points up and screen y down, so max.y gives the top edge. With a 720 pixel screen and
// scale 2, canvas y 300 to 350 becomes screen y 20 to 120.
ScreenRect CanvasLayout::ToScreen(const CanvasRect& r) const {
  const auto h = static_cast<float>(screenH_);
  return {r.min.x * scale_, h - r.max.y * scale_, r.max.x * scale_, h - r.min.y * scale_};
}

// Returns at the first structural difference, since that outranks everything else; a changed value
// is only noted, and the walk goes on because a later node may still differ in structure.
CanvasLayout::Change CanvasLayout::Check(int screenW, int screenH) const {
  if (!gathered_) return Change::Structure;
  Change change = Change::None;
  if (!placed_ || screenW != screenW_ || screenH != screenH_ || canvas_->blocksRaycasts != raycasts_ ||
      canvas_->ScaleFor(screenW, screenH) != scale_ || UiSystem::SafeArea() != insets_)
    change = Change::Values;
  // After the first changed value only the structure is still worth looking at.
  auto differs = [&change](bool different) {
    if (different) change = Change::Values;
  };
  for (const Node& n : nodes_) {
    // Safe to read: the root is the live canvas's object, every other node was found among its
    // parent's live children just before (parents come first).
    const SceneObject& o = *n.object;
    if (o.ActiveSelf() != n.active || o.Destroying() != n.destroying) return Change::Structure;
    // A node that was inactive or going has no recorded components or children, so there is
    // nothing more to compare.
    if (!n.expanded) continue;
    // Same components in the same order (the type guards against an address reused at once).
    const auto& comps = o.Components();
    if (comps.size() != n.compCount) return Change::Structure;
    for (size_t i = 0; i < comps.size(); ++i) {
      const Component* c = comps[i].get();
      const Seen& seen = comps_[n.compBegin + i];
      if (c != seen.component || &typeid(*c) != seen.type) return Change::Structure;
    }
    const Transform& t = o.GetTransform();
    const std::vector<Transform*>& children = t.Children();
    // Addresses are compared in order, so reordering siblings counts as structure: it changes the
    // draw order. This match also vouches for the child pointers read later in the loop.
    if (children.size() != n.kidCount ||
        !std::equal(children.begin(), children.end(), kids_.begin() + static_cast<std::ptrdiff_t>(n.kidBegin)))
      return Change::Structure;
    if (n.hasRect) {
      const RectTransform* rt = n.rect.Get();
      // The handle is tested besides the component list because a component marked for destruction
      // can still be in that list.
      if (!rt || rt->Destroying()) return Change::Structure;
      if (change == Change::None)
        differs(!(RectFields{rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta} == n.rectFields));
    }
    if (n.hasGroup) {
      const CanvasGroup* g = n.group.Get();
      if (!g || g->Destroying()) return Change::Structure;
      if (change == Change::None)
        differs(!(GroupFields{g->Enabled(), g->alpha, g->interactable, g->blocksRaycasts} == n.groupFields));
    }
    if (n.hasMask) {
      const RectMask2D* m = n.mask.Get();
      if (!m || m->Destroying()) return Change::Structure;
      if (change == Change::None) differs(m->Enabled() != n.maskEnabled);
    }
    if (change == Change::None) differs(Vec2(t.LocalScale()) != n.localScale);
  }
  for (const Drawn& d : drawn_) {
    const Graphic* g = d.graphic.Get();
    if (!g || g->Destroying()) return Change::Structure;
    if (change == Change::None) differs(g->Enabled() != d.enabled || g->raycastTarget != d.raycastTarget);
  }
  return change;
}

void CanvasLayout::Update(int screenW, int screenH) {
  const Change change = Check(screenW, screenH);
  if (change == Change::None) return;
  // For changed values the gathered lists stay as they are and only the placement below is redone.
  if (change == Change::Structure) {
    nodes_.clear();
    kids_.clear();
    comps_.clear();
    drawn_.clear();
    Gather(canvas_->Object(), -1);
    gathered_ = true;
  }
  // All of these must be set before Place: ToScreen and SafeRect read them, and the next Check
  // compares against them.
  screenW_ = screenW;
  screenH_ = screenH;
  scale_ = canvas_->ScaleFor(screenW, screenH);
  raycasts_ = canvas_->blocksRaycasts;
  insets_ = UiSystem::SafeArea();
  Place();
  placed_ = true;
}

void CanvasLayout::Gather(SceneObject& object, int parent) {
  const int index = static_cast<int>(nodes_.size());
  Node node;
  node.object = &object;
  node.parent = parent;
  node.active = object.ActiveSelf();
  node.destroying = object.Destroying();
  node.expanded = true;
  // Ranges into flat arrays shared by all nodes. They stay contiguous because this node's
  // components and children are all appended before any child is gathered.
  node.compBegin = static_cast<std::uint32_t>(comps_.size());
  node.compCount = static_cast<std::uint32_t>(object.Components().size());
  for (const auto& c : object.Components()) {
    comps_.push_back({c.get(), &typeid(*c)});
    if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && !graphic->Destroying()) {
      Drawn d;
      d.graphic = graphic;
      // Stored as an index, not a pointer, since nodes_ may reallocate as it grows.
      d.node = index;
      drawn_.push_back(std::move(d));
    }
  }
  if (RectTransform* rt = object.GetComponent<RectTransform>()) {
    node.rect = rt;
    node.hasRect = true;
  }
  if (CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
    node.group = group;
    node.hasGroup = true;
  }
  if (RectMask2D* mask = object.GetComponent<RectMask2D>()) {
    node.mask = mask;
    node.hasMask = true;
  }
  const std::vector<Transform*>& children = object.GetTransform().Children();
  node.kidBegin = static_cast<std::uint32_t>(kids_.size());
  node.kidCount = static_cast<std::uint32_t>(children.size());
  kids_.insert(kids_.end(), children.begin(), children.end());
  nodes_.push_back(std::move(node));  // before the children: Check() relies on the order

  // Iterates the live child list, while kids_ keeps the copy for Check.
  for (Transform* child : children) {
    SceneObject& c = child->Object();
    // Kept as a leaf with only its flags, so that Check notices when it becomes active; its
    // subtree is not walked until then.
    if (!c.ActiveSelf() || c.Destroying()) {
      Node leaf;
      leaf.object = &c;
      leaf.parent = index;
      leaf.active = c.ActiveSelf();
      leaf.destroying = c.Destroying();
      nodes_.push_back(std::move(leaf));
      continue;
    }
    Gather(c, index);
  }
}

// A stretch over the whole parent: a background, or a window's full-screen root.
bool CanvasLayout::CoversParent(const RectTransform& rt, Vec2 localScale) {
  return rt.anchorMin == Vec2(0, 0) && rt.anchorMax == Vec2(1, 1) && rt.sizeDelta == Vec2(0, 0) &&
         rt.anchoredPosition == Vec2(0, 0) && localScale == Vec2(1, 1);
}

// The screen rect less the insets, in canvas units (y up); never inverted.
CanvasRect CanvasLayout::SafeRect(const CanvasRect& screen) const {
  CanvasRect r = screen;
  r.min.x += static_cast<float>(insets_.left) / scale_;
  r.max.x -= static_cast<float>(insets_.right) / scale_;
  r.min.y += static_cast<float>(insets_.bottom) / scale_;
  r.max.y -= static_cast<float>(insets_.top) / scale_;
  // Insets wider than the screen collapse the rect to the middle: 100 units with 60 off each side
  // gives 60 to 40, so both edges become 50.
  if (r.max.x < r.min.x) r.min.x = r.max.x = (screen.min.x + screen.max.x) / 2;
  if (r.max.y < r.min.y) r.min.y = r.max.y = (screen.min.y + screen.max.y) / 2;
  return r;
}

// Also records the values it reads in each node, which is what the next Check compares with.
void CanvasLayout::Place() {
  clips_.clear();
  hits_.clear();
  static const RectTransform kDefaults;
  size_t d = 0;  // drawn_ follows the node order
  for (size_t i = 0; i < nodes_.size(); ++i) {
    Node& n = nodes_[i];
    if (!n.expanded) continue;
    const Transform& t = n.object->GetTransform();
    RectTransform* rt = n.rect.Get();
    n.localScale = Vec2(t.LocalScale());
    if (n.parent < 0) {
      n.placed = {};
      // The root spans the screen in canvas units: 1920 pixels at scale 1.5 are 1280 units.
      n.placed.max = {static_cast<float>(screenW_) / scale_, static_cast<float>(screenH_) / scale_};
      n.full = true;
      n.safe = SafeRect(n.placed);
      n.scale = {1, 1};
      n.alpha = 1;
      n.raycasts = n.interactable = true;
      n.clip = -1;
    } else {
      const Node& p = nodes_[static_cast<size_t>(n.parent)];
      n.scale = p.scale;
      // Needs an unbroken chain of full-screen parents: a stretch inside a smaller panel is not
      // full.
      n.full = p.full && rt && CoversParent(*rt, n.localScale);
      n.safe = p.safe;
      // A background under a full parent covers the whole screen, but any other child of it is
      // placed within the safe area. Below such a child p.full is false, so the insets are not
      // applied twice. An object without a RectTransform is placed with the default one.
      n.placed = (rt ? *rt : kDefaults).Compute(p.full && !n.full ? p.safe : p.placed, n.scale, t.LocalScale());
      n.alpha = p.alpha;
      n.raycasts = p.raycasts;
      n.interactable = p.interactable;
      n.clip = p.clip;
    }
    const ScreenRect screen = ToScreen(n.placed);
    if (rt) {
      n.rectFields = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
      rt->SetLastLayout(screen, n.placed, scale_);
    }
    if (const CanvasGroup* g = n.group.Get()) {
      n.groupFields = {g->Enabled(), g->alpha, g->interactable, g->blocksRaycasts};
      if (g->Enabled()) {
        // Done before the graphics loop, so a group also affects graphics on its own object.
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The flags can only be turned off on
        // the way down, never on again.
        n.alpha *= g->alpha;
        n.raycasts = n.raycasts && g->blocksRaycasts;
        n.interactable = n.interactable && g->interactable;
      }
    }
    // `d` only moves forward, which works because Gather appended the graphics in node order.
    for (; d < drawn_.size() && drawn_[d].node == static_cast<int>(i); ++d) {
      Drawn& drawn = drawn_[d];
      const Graphic* g = drawn.graphic.Get();
      drawn.enabled = g && g->Enabled();
      drawn.raycastTarget = g && g->raycastTarget;
      drawn.rect = screen;
      drawn.alpha = n.alpha;
      drawn.clip = n.clip;
      // Pointer targets need the graphic, the groups above it and the canvas all to allow it. A
      // target that is not interactable is still added, with its flag false, so that it blocks
      // what lies behind.
      if (drawn.enabled && drawn.raycastTarget && n.raycasts && raycasts_) {
        const bool clipped = n.clip >= 0;
        hits_.push_back({drawn.graphic, screen, clipped, clipped ? clips_[static_cast<size_t>(n.clip)] : Vec4{}, n.interactable});
      }
    }
    if (const RectMask2D* m = n.mask.Get()) {
      n.maskEnabled = m->Enabled();
      if (m->Enabled()) {
        Vec4 own{screen.x0, screen.y0, screen.x1, screen.y1};
        if (n.clip >= 0) {
          const Vec4 outer = clips_[static_cast<size_t>(n.clip)];
          // Nested masks intersect: an outer clip of x 0 to 100 and an own rect of 50 to 150 leave
          // 50 to 100.
          own = {std::max(own.x, outer.x), std::max(own.y, outer.y), std::min(own.z, outer.z), std::min(own.w, outer.w)};
        }
        clips_.push_back(own);
        n.clip = static_cast<int>(clips_.size()) - 1;  // children only: the mask's own graphic lies inside its rect anyway
      }
    }
  }
}

void CanvasLayout::Draw(std::vector<Quad2D>& out) const {
  for (const Drawn& d : drawn_) {
    if (!d.enabled) continue;
    Graphic* g = d.graphic.Get();
    // A graphic can go between the last Update and this call, so the handle is tested again.
    if (!g || g->Destroying()) continue;
    // The clip pointer leads into clips_, which the next Place clears, so a graphic must not hold
    // on to it after Draw.
    const DrawContext ctx{d.rect, scale_, d.alpha, d.clip >= 0 ? &clips_[static_cast<size_t>(d.clip)] : nullptr};
    g->Draw(ctx, out);
  }
}

}  // namespace dw

/*
 * Picks the root canvases to show, orders and draws them, and turns pointer samples into events on
 * components. LayoutCanvases rebuilds order_ and updates each layout in it; drawing walks order_
 * forwards and raycasts walk it backwards, so the canvas drawn last is hit first.
 * ProcessPointerSamples lays out once, then keeps one entry in presses_ per pointer from Down to
 * Up or Cancel, so drags go to the component that was pressed, not to whatever is under the
 * pointer. Safe area and screen DPI are shared by all UiSystem objects.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/object/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_layout.h"

namespace dw {

namespace {
SafeAreaInsets g_safeArea;
float g_screenDpi = 0;
}

void UiSystem::SetSafeArea(SafeAreaInsets insets) {
  auto clamp = [](int v) { return std::clamp(v, 0, 4096); };
  g_safeArea = {clamp(insets.left), clamp(insets.top), clamp(insets.right), clamp(insets.bottom)};
}
SafeAreaInsets UiSystem::SafeArea() { return g_safeArea; }
// Below 50 or beyond 2000 is no screen a finger plays on: read as unknown.
void UiSystem::SetScreenDpi(float dpi) { g_screenDpi = dpi >= 50 && dpi <= 2000 ? dpi : 0; }
float UiSystem::ScreenDpi() { return g_screenDpi; }


UiSystem::UiSystem(Scene& scene) : scene_(scene) {}

UiSystem::~UiSystem() = default;

// The canvas enters order_ only at the next LayoutCanvases, and takes no part in raycasts until
// then.
void UiSystem::AddCanvas(Canvas& canvas) { canvases_.push_back(std::make_unique<CanvasLayout>(canvas)); }

void UiSystem::RemoveCanvas(Canvas& canvas) {
  // order_ holds raw pointers to layouts owned by canvases_, and this test reads through them, so
  // it has to run before the next line frees the layout.
  std::erase_if(order_, [&](const CanvasLayout* l) { return &l->GetCanvas() == &canvas; });
  std::erase_if(canvases_, [&](const std::unique_ptr<CanvasLayout>& l) { return &l->GetCanvas() == &canvas; });
}

bool UiSystem::IsRootCanvas(const Canvas& c) const {
  // Another enabled canvas above makes this one a plain element of that tree. Of several canvases
  // on one object the first counts, as GetComponent would find it.
  for (const Transform* t = c.GetTransform().Parent(); t; t = t->Parent()) {
    for (const auto& layout : canvases_) {
      const Canvas& above = layout->GetCanvas();
      if (&above.Object() != &t->Object() || above.Destroying()) continue;
      if (above.Enabled()) return false;
      // The first live canvas on this object is disabled. Others on the same object do not count,
      // so the search moves on to the next parent.
      break;
    }
  }
  return true;
}

void UiSystem::Layout(int screenW, int screenH) { LayoutCanvases(screenW, screenH); }

void UiSystem::BuildDrawList(int screenW, int screenH, DrawList2D& out) {
  out.Clear();
  // Laid out again, so changes made since the last layout are drawn.
  LayoutCanvases(screenW, screenH);
  for (const CanvasLayout* layout : order_) layout->Draw(out.quads);
  DrawFocus(out);
}

void UiSystem::LayoutCanvases(int screenW, int screenH) {
  order_.clear();
  for (const auto& layout : canvases_) {
    const Canvas& c = layout->GetCanvas();
    if (c.Enabled() && !c.Destroying() && c.Object().ActiveInHierarchy() && IsRootCanvas(c)) order_.push_back(layout.get());
  }
  // Stable insertion sort: a handful of canvases, and std::stable_sort takes a heap buffer each call.
  for (size_t i = 1; i < order_.size(); ++i) {
    CanvasLayout* moving = order_[i];
    size_t j = i;
    // The strict > leaves equal sortingOrder values in the order the canvases were added: 2, 0a,
    // 0b becomes 0a, 0b, 2.
    for (; j > 0 && order_[j - 1]->GetCanvas().sortingOrder > moving->GetCanvas().sortingOrder; --j) order_[j] = order_[j - 1];
    order_[j] = moving;
  }
  for (CanvasLayout* layout : order_) layout->Update(screenW, screenH);
}

// The result points into a layout's hit list, so use it before anything changes that list. Its
// graphic was alive when it was returned.
const UiHit* UiSystem::RaycastEntry(Vec2 p) const {
  for (auto layout = order_.rbegin(); layout != order_.rend(); ++layout) {
    const std::vector<UiHit>& hits = (*layout)->Hits();
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
      Graphic* g = it->graphic.Get();
      if (!g || !it->rect.Contains(p)) continue;
      // The clip box is half-open: with a right edge of 100, x = 99.5 is inside and x = 100 is
      // not.
      if (it->clipped && !(p.x >= it->clip.x && p.x < it->clip.z && p.y >= it->clip.y && p.y < it->clip.w)) continue;
      if (!g->IsActiveAndEnabled()) continue;
      // Entries that are not interactable are returned too, so they block what lies beneath them.
      // Callers check the flag themselves.
      return &*it;
    }
  }
  return nullptr;
}

Graphic* UiSystem::Raycast(Vec2 p) const {
  const UiHit* hit = RaycastEntry(p);
  return hit ? hit->graphic.Get() : nullptr;
}

// Climbs from the graphic to the nearest object with an active handler, so a press on a child
// graphic reaches the control above it. The root canvas's own object is still searched before the
// climb stops.
Component* UiSystem::HandlerFor(Graphic& graphic) const {
  for (Transform* t = &graphic.GetTransform(); t; t = t->Parent()) {
    for (const auto& c : t->Object().Components())
      if (dynamic_cast<PointerHandler*>(c.get()) && c->IsActiveAndEnabled() && !c->Destroying()) return c.get();
    if (const Canvas* c = t->Object().GetComponent<Canvas>(); c && IsRootCanvas(*c)) break;
  }
  return nullptr;
}

UiSystem::Press* UiSystem::FindPress(int pointerId) {
  for (Press& p : presses_)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

bool UiSystem::PointerCaptured(int pointerId) const {
  return std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointerId == pointerId; });
}

void UiSystem::ProcessPointerSamples(int screenW, int screenH, const std::vector<PointerSample>& samples) {
  Layout(screenW, screenH);
  takenThisFrame_ = false;
  for (const PointerSample& s : samples) {
    PointerEvent e;
    e.pointerId = s.pointerId;
    e.position = s.position;
    switch (s.phase) {
      case PointerPhase::Down: {
        // A repeated Down without an Up replaces the earlier press, which keeps one entry per
        // pointer for FindPress.
        std::erase_if(presses_, [&](const Press& p) { return p.pointerId == s.pointerId; });
        const UiHit* hit = RaycastEntry(s.position);
        if (!hit) break;
        takenThisFrame_ = true;
        Component* handler = hit->interactable ? HandlerFor(*hit->graphic.Get()) : nullptr;
        // Recorded even when handler is null, so PointerCaptured holds for a press on plain UI
        // until it is released.
        presses_.push_back({s.pointerId, handler, s.position, s.position});
        e.pressPosition = s.position;
        if (auto* h = dynamic_cast<PointerHandler*>(handler)) h->OnPointerDown(e);
        break;
      }
      case PointerPhase::Move: {
        Press* press = FindPress(s.pointerId);
        // A pointer that was not pressed on the UI, or one that has not moved, sends no drag.
        if (!press || press->lastPosition == s.position) break;
        e.delta = s.position - press->lastPosition;
        e.pressPosition = press->pressPosition;
        press->lastPosition = s.position;
        if (auto* h = dynamic_cast<PointerHandler*>(press->handler.Get())) h->OnDrag(e);
        break;
      }
      case PointerPhase::Up:
      case PointerPhase::Cancel: {
        Press* press = FindPress(s.pointerId);
        if (!press) break;
        // Copied because the erase below invalidates press. The entry goes before the handler
        // runs, so PointerCaptured is already false inside OnPointerUp.
        const Press done = *press;
        std::erase_if(presses_, [&](const Press& p) { return p.pointerId == s.pointerId; });
        e.delta = s.position - done.lastPosition;
        e.pressPosition = done.pressPosition;
        auto* h = dynamic_cast<PointerHandler*>(done.handler.Get());
        if (!h) break;
        h->OnPointerUp(e);
        // A cancelled press gets its OnPointerUp but never a click.
        if (s.phase == PointerPhase::Cancel) break;
        const UiHit* over = RaycastEntry(s.position);
        // A click needs the release to lead to the same handler as the press, though the graphic
        // may differ. The handle is resolved again because OnPointerUp may have destroyed the
        // component.
        if (over && over->interactable && HandlerFor(*over->graphic.Get()) == done.handler.Get())
          if (auto* again = dynamic_cast<PointerHandler*>(done.handler.Get())) again->OnPointerClick(e);
        break;
      }
    }
  }
}

}  // namespace dw

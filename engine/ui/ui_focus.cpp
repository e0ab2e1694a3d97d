// UiSystem's focus: buttons chosen by direction instead of by pointer.
#include <algorithm>
#include <cmath>

#include "engine/ui/canvas_layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace dw {

std::vector<UiSystem::FocusTarget> UiSystem::FocusTargets() const {
  std::vector<FocusTarget> out;
  for (const CanvasLayout* layout : order_)
    for (const UiHit& hit : layout->Hits()) {
      Graphic* g = hit.graphic.Get();
      if (!g || !hit.interactable || !g->IsActiveAndEnabled()) continue;
      auto* selectable = dynamic_cast<Selectable*>(HandlerFor(*g));
      if (!selectable || !selectable->IsInteractable()) continue;
      // Reachable: a click at its centre would land on it (no window over it).
      const UiHit* top = RaycastEntry(hit.rect.Center());
      if (!top || !top->interactable || HandlerFor(*top->graphic.Get()) != selectable) continue;
      if (std::any_of(out.begin(), out.end(), [&](const FocusTarget& t) { return t.handler == selectable; })) continue;
      out.push_back({selectable, hit.rect});
    }
  return out;
}

Component* UiSystem::Focused() const {
  Component* c = focused_.Get();
  if (!c) return nullptr;
  for (const FocusTarget& t : FocusTargets())
    if (t.handler == c) return c;
  return nullptr;  // hidden, covered or switched off since
}

void UiSystem::MoveFocus(Vec2 direction) {
  const std::vector<FocusTarget> targets = FocusTargets();
  if (targets.empty()) {
    focused_ = {};
    return;
  }
  const FocusTarget* from = nullptr;
  for (const FocusTarget& t : targets)
    if (t.handler == focused_.Get()) from = &t;
  const FocusTarget* best = nullptr;
  float bestScore = 0;
  if (!from) {
    // The first focus goes to the top-left button, whatever the direction.
    for (const FocusTarget& t : targets) {
      const float score = t.rect.y0 * 4 + t.rect.x0;
      if (!best || score < bestScore) best = &t, bestScore = score;
    }
  } else {
    const Vec2 dir = glm::normalize(direction);
    const bool sideways = std::abs(dir.x) > std::abs(dir.y);
    const ScreenRect& r0 = from->rect;
    const Vec2 origin = r0.Center();
    for (const FocusTarget& t : targets) {
      if (&t == from) continue;
      const Vec2 d = t.rect.Center() - origin;
      const float along = glm::dot(d, dir);
      if (along <= 1.0f) continue;
      const float across = std::abs(d.x * dir.y - d.y * dir.x);
      // First the buttons in line (their rect shares the row or column of this one), nearest
      // first; then the nearest within a cone, so one set between columns is still reached.
      const bool inLine = sideways ? t.rect.y0 < r0.y1 && t.rect.y1 > r0.y0 : t.rect.x0 < r0.x1 && t.rect.x1 > r0.x0;
      constexpr float kCone = 1.5f, kTier = 1e6f;
      if (!inLine && across > along * kCone) continue;  // more aside than that way
      const float score = inLine ? along : kTier + glm::length(d);
      if (!best || score < bestScore) best = &t, bestScore = score;
    }
    if (!best) return;  // nothing that way: stay
  }
  focused_ = Handle<Component>(best->handler);
}

bool UiSystem::PressFocus() {
  Component* c = Focused();
  auto* handler = dynamic_cast<PointerHandler*>(c);
  if (!handler) return false;
  PointerEvent e;
  e.pointerId = kMousePointer;
  for (const FocusTarget& t : FocusTargets())
    if (t.handler == c) e.position = e.pressPosition = t.rect.Center();
  handler->OnPointerDown(e);
  handler->OnPointerUp(e);
  if (focused_) handler->OnPointerClick(e);
  return true;
}

void UiSystem::DrawFocus(DrawList2D& out) const {
  Component* c = Focused();
  if (!c) return;
  for (const FocusTarget& t : FocusTargets()) {
    if (t.handler != c) continue;
    constexpr float kLine = 4;
    const ScreenRect r{t.rect.x0 - kLine, t.rect.y0 - kLine, t.rect.x1 + kLine, t.rect.y1 + kLine};
    const Color gold{1.0f, 0.82f, 0.25f, 1.0f};
    auto bar = [&](float x0, float y0, float x1, float y1) {
      Quad2D q;
      q.x0 = x0, q.y0 = y0, q.x1 = x1, q.y1 = y1;
      q.color = gold;
      out.quads.push_back(q);
    };
    bar(r.x0, r.y0, r.x1, r.y0 + kLine);
    bar(r.x0, r.y1 - kLine, r.x1, r.y1);
    bar(r.x0, r.y0, r.x0 + kLine, r.y1);
    bar(r.x1 - kLine, r.y0, r.x1, r.y1);
  }
}

}  // namespace dw

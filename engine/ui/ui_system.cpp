#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/object/scene.h"
#include "engine/ui/canvas.h"

namespace dw {

struct UiSystem::Walk {
  int screenH = 0;
  float canvasScale = 1;
  bool canvasRaycasts = true;
  DrawList2D* out = nullptr;
};

namespace {

ScreenRect ToScreen(const CanvasRect& r, float scale, int screenH) {
  const auto h = static_cast<float>(screenH);
  return {r.min.x * scale, h - r.max.y * scale, r.max.x * scale, h - r.min.y * scale};
}

bool IsRootCanvas(const Canvas& c) {
  for (const Transform* t = c.GetTransform().Parent(); t; t = t->Parent())
    if (const Canvas* above = t->Object().GetComponent<Canvas>(); above && above->Enabled()) return false;
  return true;
}

}  // namespace

void UiSystem::Layout(int screenW, int screenH) { LayoutCanvases(screenW, screenH, nullptr); }

void UiSystem::BuildDrawList(int screenW, int screenH, DrawList2D& out) {
  out.Clear();
  LayoutCanvases(screenW, screenH, &out);
}

void UiSystem::LayoutCanvases(int screenW, int screenH, DrawList2D* out) {
  hits_.clear();
  std::vector<Canvas*> canvases;
  for (Canvas* c : scene_.FindObjectsOfType<Canvas>())
    if (c->Enabled() && IsRootCanvas(*c)) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : canvases) {
    Walk walk;
    walk.screenH = screenH;
    walk.canvasScale = canvas->ScaleFor(screenW, screenH);
    walk.canvasRaycasts = canvas->blocksRaycasts;
    walk.out = out;
    CanvasRect full;
    full.max = {static_cast<float>(screenW) / walk.canvasScale, static_cast<float>(screenH) / walk.canvasScale};
    Visit(walk, canvas->Object(), full, {1, 1}, 1.0f, true, true, nullptr);
  }
}

void UiSystem::Visit(Walk& walk, SceneObject& object, const CanvasRect& rect, Vec2 scale, float alpha, bool raycasts,
                     bool interactable, const Vec4* clip) {
  const ScreenRect screen = ToScreen(rect, walk.canvasScale, walk.screenH);
  if (RectTransform* rt = object.GetComponent<RectTransform>()) rt->SetLastLayout(screen, rect, walk.canvasScale);
  if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
    alpha *= group->alpha;
    raycasts = raycasts && group->blocksRaycasts;
    interactable = interactable && group->interactable;
  }
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->Enabled() || graphic->Destroying()) continue;
    if (walk.out) {
      DrawContext ctx{screen, walk.canvasScale, alpha, clip};
      graphic->Draw(ctx, walk.out->quads);
    }
    if (graphic->raycastTarget && raycasts && walk.canvasRaycasts) {
      HitEntry hit{graphic, screen, clip != nullptr, clip ? *clip : Vec4{}, interactable};
      hits_.push_back(hit);
    }
  }
  Vec4 ownClip;
  if (const RectMask2D* mask = object.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
    ownClip = {screen.x0, screen.y0, screen.x1, screen.y1};
    if (clip)
      ownClip = {std::max(ownClip.x, clip->x), std::max(ownClip.y, clip->y), std::min(ownClip.z, clip->z),
                 std::min(ownClip.w, clip->w)};
    clip = &ownClip;  // children only: the mask's own graphic lies inside its rect anyway
  }
  static const RectTransform kDefaults;
  for (Transform* child : object.GetTransform().Children()) {
    SceneObject& c = child->Object();
    if (!c.ActiveSelf() || c.Destroying()) continue;
    const RectTransform* crt = c.GetComponent<RectTransform>();
    Vec2 childScale = scale;
    const CanvasRect childRect = (crt ? *crt : kDefaults).Compute(rect, childScale, child->LocalScale());
    Visit(walk, c, childRect, childScale, alpha, raycasts, interactable, clip);
  }
}

const UiSystem::HitEntry* UiSystem::RaycastEntry(Vec2 p) const {
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    Graphic* g = it->graphic.Get();
    if (!g || !it->rect.Contains(p)) continue;
    if (it->clipped && !(p.x >= it->clip.x && p.x < it->clip.z && p.y >= it->clip.y && p.y < it->clip.w)) continue;
    if (!g->IsActiveAndEnabled()) continue;
    return &*it;
  }
  return nullptr;
}

Graphic* UiSystem::Raycast(Vec2 p) const {
  const HitEntry* hit = RaycastEntry(p);
  return hit ? hit->graphic.Get() : nullptr;
}

Component* UiSystem::HandlerFor(Graphic& graphic) {
  for (Transform* t = &graphic.GetTransform(); t; t = t->Parent()) {
    for (const auto& c : t->Object().Components())
      if (dynamic_cast<PointerHandler*>(c.get()) && c->IsActiveAndEnabled() && !c->Destroying()) return c.get();
    if (t->Object().GetComponent<Canvas>() && IsRootCanvas(*t->Object().GetComponent<Canvas>())) break;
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
        std::erase_if(presses_, [&](const Press& p) { return p.pointerId == s.pointerId; });
        const HitEntry* hit = RaycastEntry(s.position);
        if (!hit) break;
        takenThisFrame_ = true;
        Component* handler = hit->interactable ? HandlerFor(*hit->graphic.Get()) : nullptr;
        presses_.push_back({s.pointerId, handler, s.position, s.position});
        e.pressPosition = s.position;
        if (auto* h = dynamic_cast<PointerHandler*>(handler)) h->OnPointerDown(e);
        break;
      }
      case PointerPhase::Move: {
        Press* press = FindPress(s.pointerId);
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
        const Press done = *press;
        std::erase_if(presses_, [&](const Press& p) { return p.pointerId == s.pointerId; });
        e.delta = s.position - done.lastPosition;
        e.pressPosition = done.pressPosition;
        auto* h = dynamic_cast<PointerHandler*>(done.handler.Get());
        if (!h) break;
        h->OnPointerUp(e);
        if (s.phase == PointerPhase::Cancel) break;
        const HitEntry* over = RaycastEntry(s.position);
        if (over && over->interactable && HandlerFor(*over->graphic.Get()) == done.handler.Get())
          if (auto* again = dynamic_cast<PointerHandler*>(done.handler.Get())) again->OnPointerClick(e);
        break;
      }
    }
  }
}

}  // namespace dw

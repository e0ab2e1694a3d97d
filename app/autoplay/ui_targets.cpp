/*
 * Finds UI objects by name or by the operation a button runs, and gives the screen point at the
 * centre of an object's last layout.
 */
#include "app/autoplay/ui_targets.h"

#include "engine/object/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace duskwell::autoplay {

std::optional<dw::Vec2> ScreenCentre(const dw::SceneObject& object) {
  const auto* rect = object.GetComponent<dw::RectTransform>();
  if (!rect || !rect->LaidOut()) return std::nullopt;
  const dw::ScreenRect& s = rect->LastScreenRect();
  // A side under one pixel counts as no size, so there is no point to press.
  if (s.Width() < 1 || s.Height() < 1) return std::nullopt;
  return s.Center();
}

dw::SceneObject* FindButton(dw::Scene& scene, std::string_view operation) {
  for (dw::Button* b : scene.FindObjectsOfType<dw::Button>()) {
    if (!b->IsInteractable()) continue;
    for (const dw::UiCall& call : b->onClick)
      if (call.operation == operation) return &b->Object();
  }
  return nullptr;
}

dw::SceneObject* FindChild(dw::SceneObject& root, std::string_view name) {
  for (dw::Transform* child : root.GetTransform().Children()) {
    if (child->Object().Name() == name) return &child->Object();
    // Descends before trying the next sibling, so a match deep under the first child wins over the
    // second child itself.
    if (dw::SceneObject* deeper = FindChild(child->Object(), name)) return deeper;
  }
  return nullptr;
}

}  // namespace duskwell::autoplay

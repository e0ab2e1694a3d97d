/*
 * Opens, closes and applies the choices of a drop-down list. A click toggles between Show, which
 * builds a new object tree under its own canvas, and Hide, which destroys it. Rows report back
 * through Pick, and the blocker calls Hide directly. list_ is the only record of the open tree, so
 * IsExpanded depends on it alone. Each value change passes through SetValueWithoutNotify, which
 * keeps the index in range and the caption in step.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/object/scene.h"
#include "engine/ui/canvas.h"

namespace dw {
namespace {

// One row of an opened list, or (index -1) the blocker behind it.
class DropdownItem : public Component, public PointerHandler {
 public:
  Handle<Dropdown> owner;
  int index = -1;
  void OnPointerClick(const PointerEvent&) override {
    Dropdown* d = owner.Get();
    if (!d) return;
    if (index >= 0) d->Pick(index);
    else d->Hide();
  }
};

// The layer is taken from the parent, or is 0 without one. The RectTransform starts as a centred
// 100 x 100 box, so callers set the placement afterwards.
SceneObject* MakeElement(Scene& scene, const std::string& name, Transform* parent) {
  SceneObject* o = scene.CreateObject(name, parent);
  o->SetLayer(parent ? parent->Object().Layer() : 0);
  o->AddComponent<RectTransform>();
  return o;
}

}  // namespace

// The range check matters because value is a public field that can be set without clamping; an
// index outside the options shows an empty caption.
void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.Get())
    caption->SetText(value >= 0 && value < static_cast<int>(options.size()) ? options[static_cast<size_t>(value)] : "");
}

void Dropdown::SetValueWithoutNotify(int index) {
  value = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  const int before = value;
  SetValueWithoutNotify(index);
  // Compares after clamping: with 3 options and value 2, SetValue(9) ends at 2 again and notifies
  // nobody.
  if (value == before) return;
  // Copied before the first callback, so listeners added during this notification don't join it.
  const UiListeners<int> listeners = listeners_;
  InvokeCalls(onValueChanged, value);
  listeners.Invoke(value);
}

void Dropdown::Pick(int index) {
  // Closing first means callbacks run by SetValue see IsExpanded() as false, and a list they open
  // stays open.
  Hide();
  SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  if (IsExpanded()) Hide();
  else Show();
}

void Dropdown::Hide() {
  if (SceneObject* list = list_.Get()) GetScene().Destroy(list);
  // Cleared at once, so IsExpanded() turns false whatever the moment the object really goes away.
  list_.Reset();
}

void Dropdown::Show() {
  Hide();
  const RectTransform* rt = Object().GetComponent<RectTransform>();
  if (!rt || !rt->LaidOut()) return;  // never laid out: nowhere to open
  Scene& scene = GetScene();
  // The list copies the scaler of the canvas it opens from, so canvas units match.
  const Canvas* from = Object().GetComponentInParent<Canvas>();
  // Climbs to the root without stopping, so the outermost canvas wins over nested ones.
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (const Canvas* c = t->Object().GetComponent<Canvas>()) from = c;
  SceneObject* root = scene.CreateObject("Dropdown List");
  root->SetLayer(Object().Layer());
  auto* canvas = root->AddComponent<Canvas>();
  if (from) {
    canvas->referenceResolution = from->referenceResolution;
    canvas->matchWidthOrHeight = from->matchWidthOrHeight;
    canvas->maxMillimetresPerUnit = from->maxMillimetresPerUnit;
    canvas->scaleFactor = from->scaleFactor;
  }
  canvas->sortingOrder = 30000;
  list_ = root;

  SceneObject* blocker = MakeElement(scene, "Blocker", &root->GetTransform());
  blocker->GetComponent<RectTransform>()->Stretch();
  // Fully transparent, but raycastTarget is true by default, so it still takes clicks. Its item
  // keeps index -1, which means close.
  blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
  auto* blockerItem = blocker->AddComponent<DropdownItem>();
  blockerItem->owner = this;

  // Below the dropdown, or above it when the screen ends first.
  const CanvasRect& at = rt->LastCanvasRect();
  const float height = itemHeight * static_cast<float>(options.size());
  // Canvas y runs up from 0 at the bottom. With 3 rows of 40 the height is 120: a dropdown whose
  // lower edge is at 100 gives -20, so the list opens upwards from its top edge.
  const bool below = at.min.y - height >= 0;
  SceneObject* panel = MakeElement(scene, "List", &root->GetTransform());
  auto* prt = panel->GetComponent<RectTransform>();
  prt->anchorMin = prt->anchorMax = {0, 0};
  prt->pivot = {0, below ? 1.0f : 0.0f};
  prt->anchoredPosition = {at.min.x, below ? at.min.y : at.max.y};
  prt->sizeDelta = {at.Size().x, height};
  panel->AddComponent<Image>()->color = listColor;

  for (size_t i = 0; i < options.size(); ++i) {
    SceneObject* item = MakeElement(scene, "Item " + std::to_string(i), &panel->GetTransform());
    auto* irt = item->GetComponent<RectTransform>();
    irt->anchorMin = {0, 1};
    irt->anchorMax = {1, 1};
    irt->pivot = {0.5f, 1};
    // Rows hang from the panel's top edge: with itemHeight 40, row 2 starts at -80.
    irt->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
    irt->sizeDelta = {0, itemHeight};
    auto* bg = item->AddComponent<Image>();
    bg->color = static_cast<int>(i) == value ? selectedItemColor : Color{1, 1, 1, 0};
    auto* handler = item->AddComponent<DropdownItem>();
    handler->owner = this;
    handler->index = static_cast<int>(i);
    SceneObject* label = MakeElement(scene, "Item Label", &item->GetTransform());
    auto* lrt = label->GetComponent<RectTransform>();
    lrt->Stretch();
    // With the centred pivot, -20 leaves a 10-unit margin on the left and right.
    lrt->sizeDelta = {-20, 0};
    auto* text = label->AddComponent<Text>();
    text->text = options[i];
    text->fontSize = itemFontSize;
    text->color = itemTextColor;
    text->alignment = TextAnchor::MiddleLeft;
    text->raycastTarget = false;
    if (const Text* caption = captionText.Get()) text->font = caption->font;
  }
}

}  // namespace dw

/*
 * Passes a pressed row's item, icon and description to its backpack window, and places cells in a
 * fixed grid.
 */
#include "game/items/ItemViews.h"

#include "engine/object/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/items/BackPack.h"
#include "game/items/Objects.h"

namespace duskwell {

void ItemBackPack::_Click() {
  BackPack* window = _BackPack.Get();
  if (!window) return;
  Objects* item = _Object.Get();
  if (dw::SceneObject* use = window->_ButtonSelect.Get()) use->SetActive(item && item->backPackUse);
  window->_SelectObject = item;
  window->_SelectItemBackPack = this;
  if (dw::Image* big = window->_ImageSelect.Get()) {
    big->sprite = _Ico ? _Ico->sprite : nullptr;
    big->Object().SetActive(true);
  }
  if (dw::Text* info = window->_InfoItem.Get()) info->SetText(_Desc);
}

void LayOutCells(dw::SceneObject& content, float cellWidth, float cellHeight, int columns) {
  int index = 0;
  for (dw::Transform* child : content.GetTransform().Children()) {
    auto* rect = child->Object().GetComponent<dw::RectTransform>();
    // Skipped children do not advance the index, so hidden or dying cells leave no hole.
    if (!rect || !child->Object().ActiveSelf() || child->Object().Destroying()) continue;
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    // With 5 columns and cells of 130, index 7 falls in column 2 of row 1, at x 260 and y -130.
    rect->anchoredPosition = {static_cast<float>(index % columns) * cellWidth,
                              -static_cast<float>(index / columns) * cellHeight};
    ++index;
  }
}

}  // namespace duskwell

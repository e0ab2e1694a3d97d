/*
 * Keeps a row of belt elements in step with the inventory and opens the backpack window. An
 * "updateBackPack" event leads to one refresh that drops exhausted kinds, puts a newly added kind
 * at the end, fills the room left and lays the row out again. _ItemsPoyas records what is shown,
 * from left to right, and the helpers both read and change it, so the steps must keep their order.
 */
#include "game/items/Poyas.h"

#include "game/core/GameActions.h"

#include <algorithm>
#include <any>

#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/items/Inventory.h"
#include "game/items/ItemViews.h"
#include "game/items/Objects.h"
#include "game/player/OpenWindows.h"

namespace duskwell {

namespace {
constexpr float kElementWidth = 84, kElementHeight = 84;
}

void Poyas::Start() {
  instance = this;
  _ItemsPoyas.clear();
  EventManager::StartListening("updateBackPack", this, "_UpdatePoyas", [this](const EventData& data) {
    // The pointer form of any_cast gives null for a payload of another type, which then counts as
    // a plain refresh.
    const std::string* name = std::any_cast<std::string>(&data);
    _UpdatePoyas(name ? *name : std::string());
  });
  _UpdatePoyas("");
}

void Poyas::OnDestroy() {
  EventManager::StopListening("updateBackPack", this, "_UpdatePoyas");
  // A belt that started later may already have taken over instance, and it must stay registered.
  if (instance.Get() == this) instance.Reset();
}

void Poyas::Update() {
  if (OpenWindows::OpenKeyUp(actions::kBackpack)) _ShowBackPack();
}

void Poyas::_ShowBackPack() {
  // The handle reads empty once the window is destroyed, so closing it allows the next opening.
  if (_BackPack) return;
  PrefabS::LoadAsync("Sounds/Standart/click", GetTransform().Position());
  _BackPack = dw::Instantiate(PrefabS::Load("Poyas/BackPack"));
}

bool Poyas::IsShown(const std::string& name) const {
  return std::any_of(_ItemsPoyas.begin(), _ItemsPoyas.end(), [&](const ItemsPoyasClass& e) { return e._NameItem == name; });
}

void Poyas::_UpdatePoyas(const std::string& payload) {
  // 1-2: counts, and elements whose kind ran out go.
  std::vector<size_t> gone;
  for (size_t i = 0; i < _ItemsPoyas.size(); ++i) {
    std::shared_ptr<BackPacks> entry = FindEntry(_ItemsPoyas[i]._NameItem);
    if (!entry || entry->_Count <= 0) {
      gone.push_back(i);
    } else if (ItemPoyas* view = _ItemsPoyas[i]._ElementItemPoyas.Get()) {
      if (dw::Text* text = view->_Text.Get()) text->SetText(std::to_string(entry->_Count));
    }
  }
  // Erasing from the back keeps the smaller indices in gone valid.
  for (auto it = gone.rbegin(); it != gone.rend(); ++it) _DeleteElement(*it);

  // 3: a newly added kind takes the end and pushes out the leftmost, full belt or not.
  if (!payload.empty()) {
    std::shared_ptr<BackPacks> added = FindEntry(payload);
    if (added && added->_Count > 0 && !IsShown(payload)) {
      // Belt A, B gaining C becomes B, C here, and step 4 then brings A back behind them; on a
      // full belt of eight the leftmost really loses its place.
      if (!_ItemsPoyas.empty()) _DeleteElement(0);
      _AddElemnt(*added);
    }
  }

  // 4: fill the free slots in inventory order.
  if (_ItemsPoyas.size() < kSlots) {
    const BackPackList entries = Inventory();
    for (const auto& entry : entries) {
      if (_ItemsPoyas.size() >= kSlots) break;
      if (entry) _AddElemnt(*entry);
    }
  }
  LayOut();
}

void Poyas::_DeleteElement(size_t index) {
  if (dw::SceneObject* element = _ItemsPoyas[index]._Element.Get()) {
    // Destruction waits until the end of the frame, so hiding comes first to keep the old element
    // from showing beside its replacement.
    element->SetActive(false);
    dw::Destroy(element);
  }
  _ItemsPoyas.erase(_ItemsPoyas.begin() + static_cast<std::ptrdiff_t>(index));
}

void Poyas::_AddElemnt(const BackPacks& entry) {
  if (entry._Count <= 0 || IsShown(entry._NameItem)) return;
  dw::SceneObject* content = _Content.Get();
  // A whole item is built only to read its _Ico, then hidden and destroyed below.
  dw::SceneObject* itemCopy = dw::Instantiate(PrefabS::Load("Objects/" + entry._NameItem));
  const Objects* item = itemCopy ? itemCopy->GetComponent<Objects>() : nullptr;
  dw::SceneObject* element = dw::Instantiate(PrefabS::Load("Poyas/ItemPoyas"));
  if (element) {
    ItemPoyas* view = element->GetComponent<ItemPoyas>();
    if (view) {
      if (dw::Text* text = view->_Text.Get()) text->SetText(std::to_string(entry._Count));
      if (dw::Image* image = view->_Image.Get()) image->sprite = item ? item->_Ico : nullptr;
    }
    if (content) element->GetTransform().SetParent(&content->GetTransform(), false);
    _ItemsPoyas.push_back({entry._NameItem, element, view});
  }
  if (itemCopy) {
    itemCopy->SetActive(false);
    dw::Destroy(itemCopy);
  }
}

void Poyas::LayOut() {
  if (dw::SceneObject* content = _Content.Get())
    LayOutCells(*content, kElementWidth, kElementHeight, static_cast<int>(kSlots));
}

}  // namespace duskwell

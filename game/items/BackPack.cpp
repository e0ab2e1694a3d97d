/*
 * Runs the backpack window from opening to closing. OnCreate publishes the window in
 * BackPack::instance, pauses the game and builds the rows, each holding an inactive copy of its
 * item. A press on a row, handled by ItemBackPack::_Click, fills the selection handles, and
 * _SelectUse then runs the chosen item's operation and closes. _Close saves, destroys the window
 * and raises updateBackPack, while OnDestroy ends the pause.
 */
#include "game/items/BackPack.h"

#include "game/core/GameActions.h"

#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/save/LoadSaveClass.h"
#include "game/items/Inventory.h"
#include "game/items/ItemViews.h"
#include "game/items/Objects.h"
#include "game/player/CanvasControll.h"
#include "game/player/OpenWindows.h"

namespace duskwell {

namespace {
constexpr float kRowWidth = 130, kRowHeight = 130;  // a finger-sized cell and its gap
constexpr int kRowColumns = 5;

void ClickSound(const dw::Component& at) { PrefabS::LoadAsync("Sounds/Standart/click", at.GetTransform().Position()); }
}  // namespace

void BackPack::OnCreate() {
  instance = this;
  StaticS::_GamePause = true;
  if (dw::Text* info = _InfoItem.Get()) info->SetText("");
  if (dw::Image* big = _ImageSelect.Get()) big->Object().SetActive(false);
  if (dw::SceneObject* use = _ButtonSelect.Get()) use->SetActive(false);
  if (dw::SceneObject* root = StaticS::_Canvas.Get()) GetTransform().SetParent(&root->GetTransform(), false);
  _ShowBackPack();
  OpenWindows::Opened(*this);
}

void BackPack::_ShowBackPack() {
  dw::SceneObject* content = _Content.Get();
  if (!content) return;
  // The copied list shares its entries with the inventory, so the counts read below are the live
  // ones.
  const BackPackList entries = Inventory();  // item templates must not reorder what is walked
  for (const auto& entry : entries) {
    if (!entry || entry->_Count <= 0) continue;
    dw::SceneObject* itemCopy = dw::Instantiate(PrefabS::Load("Objects/" + entry->_NameItem));
    Objects* item = itemCopy ? itemCopy->GetComponent<Objects>() : nullptr;
    dw::SceneObject* rowObject = dw::Instantiate(PrefabS::Load("Poyas/ItemBackPack"), &content->GetTransform(), false);
    ItemBackPack* row = rowObject ? rowObject->GetComponent<ItemBackPack>() : nullptr;
    // With no row to hold it, the item copy would stay behind in the scene, so it is destroyed
    // here.
    if (!row) {
      if (itemCopy) dw::Destroy(itemCopy);
      continue;
    }
    // The item may be null: the row then shows its count without icon or description, and
    // selecting it hides the use button.
    row->_Object = item;
    if (dw::Image* ico = row->_Ico.Get()) ico->sprite = item ? item->_Ico : nullptr;
    if (dw::Text* count = row->_Count.Get()) count->SetText(std::to_string(entry->_Count));
    row->_BackPack = this;
    row->_Desc = item ? item->_GetInfoAboutItem() : "";
    if (itemCopy) {
      // Out of the world, but its kind operations stay callable while the row lives.
      itemCopy->SetActive(false);
      itemCopy->GetTransform().SetParent(&rowObject->GetTransform(), false);
    }
  }
  LayOutCells(*content, kRowWidth, kRowHeight, kRowColumns);
}

void BackPack::Update() {
  dw::Input::SetCursorLocked(false);
  dw::Input::SetCursorVisible(true);
  if (OpenWindows::CloseKeyUp(*this, actions::kBackpack)) _Close();
}

void BackPack::_SelectUse() {
  ClickSound(*this);
  Objects* item = _SelectObject.Get();
  if (!item) return;
  // The item is a copy living under its row, so its operation has to finish before _Close destroys
  // the window.
  const int left = item->_ActionInBackpack();
  if (ItemBackPack* row = _SelectItemBackPack.Get())
    if (dw::Text* count = row->_Count.Get()) count->SetText(std::to_string(left));
  _Close();
}

void BackPack::_Close() {
  // A window already on its way out must not save, click and raise the event a second time.
  if (Object().Destroying()) return;
  OpenWindows::Closed(*this);
  ClickSound(*this);
  // When closing follows a use, the count has already been lowered, so the save holds the new
  // value.
  LoadSaveClass::_SaveData();
  Object().SetActive(false);
  dw::Destroy(&Object());
  EventManager::TriggerEvent("updateBackPack", std::string());
  // On desktop the pointer goes back to the game: through CanvasControll when there is one,
  // otherwise by setting the flag and the lock directly.
  if (StaticS::_Device != "mobile") {
    if (CanvasControll* controls = CanvasControll::instance.Get())
      controls->_hideCursor();
    else {
      CanvasControll::_showCursorAlways = false;
      dw::Input::SetCursorLocked(true);
      dw::Input::SetCursorVisible(false);
    }
  }
}

void BackPack::OnDestroy() {
  // Covers a window destroyed without _Close; after a normal close this is the second call.
  OpenWindows::Closed(*this);
  // A newer window may have put itself here in its own OnCreate, and its handle must survive.
  if (instance.Get() == this) instance.Reset();
  StaticS::_GamePause = false;
}

void BackPack::_DeleteItem(const std::string& _Name, int _Count, bool _deleteAll) {
  std::shared_ptr<BackPacks> entry = FindEntry(_Name);
  if (!entry) return;
  // Either way the entry stays in the list; _ShowBackPack skips it while its count is 0 or below.
  if (_deleteAll)
    entry->_Count = 0;
  else
    entry->_Count -= _Count;
}

}  // namespace duskwell

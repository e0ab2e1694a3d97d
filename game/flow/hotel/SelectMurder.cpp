/*
 * Builds the lobby's list of murderers and carries the player's choice into the next scene. The
 * controller instantiates the entries under content, numbers each one before its Start runs, and
 * then places the cells in a grid itself. Each entry reads its number to settle its lock, star
 * picture and icon; a press stores that number in StaticS::_TaskCurrentID and starts the change to
 * GameMode. The pointer is shared with CanvasControll through _showCursorAlways, which the
 * controller raises at creation and lowers when it is destroyed.
 */
#include "game/flow/hotel/SelectMurder.h"

#include <algorithm>
#include <string>

#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/core/PrefabS.h"
#include "game/core/SceneChange.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/flow/TaskTriggerClass.h"
#include "game/flow/hotel/MurdererTable.h"
#include "game/items/BackPack.h"
#include "game/player/CanvasControll.h"

namespace duskwell {

void SelectMurderController::OnCreate() {
  dw::Input::SetCursorLocked(false);
  dw::Input::SetCursorVisible(true);
  CanvasControll::_showCursorAlways = true;
  if (dw::SceneObject* hud = GetScene().Find("CanvasMain")) StaticS::_Canvas = hud;
  if (dw::Text* title = _textTitle.Get()) title->SetText(Translate::Text(7));
  dw::SceneObject* box = content.Get();
  if (!box) return;
  dw::TemplatePtr item = PrefabS::Load(kItemTemplate);
  for (int n = 0; n < kMurdererCount; ++n) {
    dw::SceneObject* entry = dw::Instantiate(item, GetScene(), {.parent = &box->GetTransform()});
    if (auto* e = entry ? entry->GetComponent<SelectMurderItem>() : nullptr) e->_NumberTask = n;
  }
  const bool touch = StaticS::_Device == "mobile";
  if (!touch) {
    // Eight fillers after the eight entries complete a second row at the default of eight columns.
    dw::TemplatePtr filler = PrefabS::Load(kFillerTemplate);
    for (int i = 0; i < kFillerCount; ++i) dw::Instantiate(filler, GetScene(), {.parent = &box->GetTransform()});
  }
  // Comes after all the cells are created, because LayOut places only the children it finds under
  // content.
  const float used = LayOut(*box);
  // Without the filler row the panel shrinks to the entries, covering less of the screen.
  auto* area = box->GetComponent<dw::RectTransform>();
  dw::SceneObject* panel = _panel.Get();
  auto* frame = panel ? panel->GetComponent<dw::RectTransform>() : nullptr;
  // Panel and content lose the same height, so the margin between them stays: a content of 400
  // with 190 used takes 210 off both. A list that needs the full height changes neither.
  if (touch && area && frame && used < area->sizeDelta.y) {
    frame->sizeDelta.y -= area->sizeDelta.y - used;
    area->sizeDelta.y = used;
  }
  if (dw::SceneObject* fold = _foldButton.Get()) fold->SetActive(touch);
  ShowFolded(false);
}

// Reads the panel's own active flag instead of a separate field, so the answer follows what
// ShowFolded last set. Without a panel the list counts as open.
bool SelectMurderController::Folded() const {
  const dw::SceneObject* panel = _panel.Get();
  return panel && !panel->ActiveSelf();
}

void SelectMurderController::ShowFolded(bool folded) {
  if (dw::SceneObject* panel = _panel.Get()) panel->SetActive(!folded);
  if (dw::SceneObject* tab = _openTab.Get()) tab->SetActive(folded);
}

void SelectMurderController::_Fold() {
  PrefabS::LoadAsync("Sounds/Standart/click", GetTransform().Position());
  ShowFolded(true);
}

void SelectMurderController::_Unfold() {
  PrefabS::LoadAsync("Sounds/Standart/click", GetTransform().Position());
  ShowFolded(false);
}

// The list steps aside while the backpack window is open; on desktop the pointer stays free.
void SelectMurderController::Update() {
  // Only the canvas is switched, not the object, so this Update can bring the list back once
  // BackPack::instance is empty.
  if (auto* canvas = Object().GetComponent<dw::Canvas>()) canvas->SetEnabled(!BackPack::instance);
  if (StaticS::_Device == "mobile") return;
  CanvasControll::_showCursorAlways = true;
  dw::Input::SetCursorLocked(false);
  dw::Input::SetCursorVisible(true);
}

// The next scene starts without a menu holding the pointer.
void SelectMurderController::OnDestroy() { CanvasControll::_showCursorAlways = false; }

// Cells keep their own size; rows run left to right, then downwards, each as tall as its
// tallest cell.
float SelectMurderController::LayOut(dw::SceneObject& box) const {
  // With 0 columns the row loop would never reach the cell count, so one is the least.
  const int columns = std::max(1, _columns);
  std::vector<dw::RectTransform*> cells;
  for (dw::Transform* child : box.GetTransform().Children())
    if (auto* rect = child->Object().GetComponent<dw::RectTransform>()) cells.push_back(rect);
  float top = 0;
  // With 8 columns and 16 cells, row 0 takes cells 0 to 7, row 1 takes 8 to 15, and row 2 would
  // start at 16, which ends the loop.
  for (size_t row = 0; row * static_cast<size_t>(columns) < cells.size(); ++row) {
    float x = 0, tallest = 0;
    for (size_t i = row * static_cast<size_t>(columns); i < std::min(cells.size(), (row + 1) * static_cast<size_t>(columns)); ++i) {
      dw::RectTransform* rect = cells[i];
      // Anchors and pivot in the top-left corner make the position the offset between the two
      // top-left corners, with y negative going down.
      rect->anchorMin = rect->anchorMax = {0, 1};
      rect->pivot = {0, 1};
      rect->anchoredPosition = {x, -top};
      x += rect->sizeDelta.x + _spacing.x;
      tallest = std::max(tallest, rect->sizeDelta.y);
    }
    top += tallest + _spacing.y;
  }
  // Each row added a gap below itself, and the last gap is taken off again: two rows of 100 with a
  // gap of 16 give 232 - 16 = 216.
  return cells.empty() ? 0.0f : top - _spacing.y;
}

void SelectMurderItem::Start() {
  // The lock is only hidden here, never shown, so the template has to bring it active. At level 3,
  // entries 0 to 3 open.
  if (dw::SceneObject* lock = _lockImage.Get(); lock && MurdererUnlocked(StaticS::_LevelPlayer, _NumberTask))
    lock->SetActive(false);
  // Each picture stands for a whole rating, so all are hidden before one is chosen: 2 stars show
  // picture 1 alone, 0 stars show none.
  for (auto& star : _Stars)
    if (dw::SceneObject* s = star.Get()) s->SetActive(false);
  if (std::shared_ptr<Tasks> task = FindTask(_NumberTask)) {
    const int picture = StarPicture(task->_Stars);
    if (picture >= 0 && picture < static_cast<int>(_Stars.size()))
      if (dw::SceneObject* s = _Stars[static_cast<size_t>(picture)].Get()) s->SetActive(true);
  }
  const std::string icon = MurdererIconPath(_NumberTask);
  if (dw::Image* image = _icoMurder.Get(); image && !icon.empty())
    image->SetSprite(dw::Resources::Load<dw::Sprite>(icon));
}

void SelectMurderItem::_Click() {
  if (changing_) return;  // a second press while the loading screen comes up changes nothing
  changing_ = true;
  // Stored before the change starts, since this static is what takes the choice across to the next
  // scene.
  StaticS::_TaskCurrentID = _NumberTask;
  StartSceneChange(*this, "GameMode");
}

void SelectMurderItem::_ClickLock() { StaticS::_Message(Translate::Text(2), 3, ""); }

}  // namespace duskwell

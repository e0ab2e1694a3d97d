/*
 * Lets the player pick a difficulty and leads on to the game or back to the lobby. The drop-down's
 * index is itself the stored mode, and both ways out share one latch, so a single scene change
 * starts.
 */
#include "game/flow/hotel/GameMode.h"

#include "engine/input/actions.h"
#include "game/core/GameActions.h"

#include "engine/input/input.h"
#include "engine/ui/dropdown.h"
#include "game/core/PrefabS.h"
#include "game/core/SceneChange.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"

namespace duskwell {

void GameMode::OnCreate() {
  if (dw::SceneObject* canvas = _Canvas.Get()) StaticS::_Canvas = canvas;
  dw::Dropdown* list = _Dropdown.Get();
  if (!list) return;
  list->options.resize(3);
  for (int i = 0; i < 3; ++i) list->options[static_cast<size_t>(i)] = TranslateTex::Text(kLabelIds[i]);
  // Index 1 is the middle entry, Normal, preselected without raising a change event.
  list->SetValueWithoutNotify(1);
  list->RefreshShownValue();
}

void GameMode::Update() {
  if (!dw::Actions::TakeReleased(actions::kBack)) return;
  dw::Dropdown* list = _Dropdown.Get();
  if (list && list->IsExpanded())
    list->Hide();
  else
    _Back();
}

void GameMode::_Back() {
  // The latch is not cleared here, so a second press, or Play after Back, does nothing.
  if (changing_) return;
  changing_ = true;
  PrefabS::LoadAsync("Sounds/Standart/click", GetTransform().Position());
  StartSceneChange(*this, "Lobby");
}

void GameMode::_Play() {
  if (changing_) return;
  changing_ = true;
  // Stored as 0, 1 or 2, so the label order matters: TuneMurderer makes 2 harder and ApplyHotelWin
  // awards the value plus one as stars. Without a list the earlier mode stays.
  if (dw::Dropdown* list = _Dropdown.Get()) StaticS::_GameMode = list->value;
  StartSceneChange(*this, "Game");
}

}  // namespace duskwell

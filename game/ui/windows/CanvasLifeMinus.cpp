/*
 * Plays the loss of a life as a timed window. OnCreate sets the opening look and starts
 * BreakHeart, which offers the ad, then swaps the hearts and reveals the button; Update ignores
 * the close key until that button is active. _CloseWindow ends the pause, puts the player state
 * back to normal and relocks the cursor.
 */
#include "game/ui/windows/CanvasLifeMinus.h"

#include <string>

#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/text.h"
#include "game/ads/ADSOsko.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/ui/windows/WindowCursor.h"
#include "game/player/OpenWindows.h"

namespace duskwell {
namespace {
void SetActive(const dw::Handle<dw::SceneObject>& o, bool on) {
  if (dw::SceneObject* obj = o.Get()) obj->SetActive(on);
}
void SetCount(const dw::Handle<dw::Text>& t, int count) {
  if (dw::Text* text = t.Get()) text->SetText(std::to_string(count));
}
}  // namespace

void CanvasLifeMinus::OnCreate() {
  OpenWindows::Opened(*this);
  dw::Instantiate(PrefabS::Load("UI/CanvasFxBlackWhite"), GetScene());
  SetActive(_Heart, true);
  SetActive(_HeartDestroy, false);
  SetActive(_ButtonOk, false);
  // _Lifes has already been lowered: with 2 left the window opens on 3 and BreakHeart later writes
  // 2.
  SetCount(_Text, StaticS::_Lifes + 1);  // the count before the loss
  StartSequence(BreakHeart());
  EventManager::TriggerEvent("CanvasLifeMinus");
}

dw::Sequence CanvasLifeMinus::BreakHeart() {
  co_await dw::Wait(kAdAt);
  if (ADSOsko* ads = ADSOsko::instance.Get()) ads->_ShowInter();
  // Counted from the end of the first wait, so the heart breaks about 2 + 1 = 3 seconds after
  // opening.
  co_await dw::Wait(kBreakAfter);
  SetActive(_Heart, false);
  SetActive(_HeartDestroy, true);
  SetCount(_Text, StaticS::_Lifes);
  SetActive(_ButtonOk, true);
}

void CanvasLifeMinus::Update() {
  HoldWindowOpen();
  // Escape answers only once the OK button is there to press.
  const dw::SceneObject* ok = _ButtonOk.Get();
  if (ok && ok->ActiveInHierarchy() && OpenWindows::CloseKeyUp(*this, "")) _CloseWindow();
}

void CanvasLifeMinus::OnDestroy() { OpenWindows::Closed(*this); }

void CanvasLifeMinus::_CloseWindow() {
  PlayClick(GetTransform().Position());
  StaticS::_GamePause = false;
  StaticS::_StatePlayer = "normal";
  Object().SetActive(false);
  GetScene().Destroy(&Object());
  RelockCursor(true);
}

}  // namespace duskwell

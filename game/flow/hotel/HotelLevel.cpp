/*
 * Runs the timed steps around a hotel level: locking the camera, clearing leftover items, showing
 * the intro and greeting the player. Most of these start a sequence at creation that waits and
 * then acts once, while the intro counts down in Update. The intro's end is split in two: Update
 * destroys the object, and OnDestroy brings back the controls and opens the hint.
 */
#include "game/flow/hotel/HotelLevel.h"

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/flow/hotel/HotelSight.h"
#include "game/flow/hotel/MurdererTable.h"
#include "game/items/BackPack.h"
#include "game/player/CanvasControll.h"
#include "game/player/MainCameraCollider.h"

namespace duskwell {

void LoadGameDuskwell::OnCreate() { StartSequence(SetUp()); }

// In Start, once every door of the scene exists.
void LoadGameDuskwell::Start() { SetUpHotelSight(GetScene(), HotelMarkersFile()); }

dw::Sequence LoadGameDuskwell::SetUp() {
  co_await dw::Wait(kDelay);
  // The camera and the controls are looked up after the wait, and whichever is absent then is
  // skipped without holding back the other.
  if (MainCameraCollider* camera = MainCameraCollider::instance.Get()) camera->_SetCameraFirstLock();
  if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_HideJump();
}

void LoadDuskwellLobby::OnCreate() { StartSequence(CleanUp()); }

dw::Sequence LoadDuskwellLobby::CleanUp() {
  co_await dw::Wait(kDelay);
  ClearNightItems();
}

void LoadDuskwellLobby::ClearNightItems() {
  for (const char* name : kNightItems) BackPack::_DeleteItem(name, 0, true);
  // One event after the loop, so listeners hear of the change once and not once per item.
  EventManager::TriggerEvent("updateBackPack", std::string());
}

void PromoMurder::Update() {
  // Tried again each frame until the controls exist; the countdown below runs meanwhile and does
  // not wait for them.
  if (_State == 0) {
    if (CanvasControll* controls = CanvasControll::instance.Get()) {
      controls->_Hide();
      _State = 1;
    }
  }
  _TimeLeft -= dw::Time::deltaTime;
  // closing_ keeps the destroy request to one, even if Update runs again with the time already
  // below zero.
  if (_TimeLeft <= 0 && !closing_) {
    closing_ = true;
    Object().SetActive(false);
    dw::Destroy(&Object());
  }
}

void PromoMurder::OnDestroy() {
  // Without this test, leaving the scene during the intro would create a hint window in a scene
  // that is being taken down.
  if (GetScene().TearingDown()) return;  // the scene goes with everything in it
  if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_Show();
  dw::Instantiate(PrefabS::Load("UI/Podskazka"), GetScene());
}

void PromoMurderShveicar::OnCreate() { StartSequence(Greet()); }

dw::Sequence PromoMurderShveicar::Greet() {
  co_await dw::Wait(kDelay);
  StaticS::_Message3D(_camera.Get(), &GetTransform(), {0, kHeight, 0}, Translate::Text(1), kLifetime);
}

}  // namespace duskwell

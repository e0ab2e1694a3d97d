/*
 * Provides the single steps of losing a life; the callers choose their order and timing.
 */
#include "game/characters/LifeLoss.h"

#include "engine/resources/instantiate.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/player/CanvasControll.h"

namespace duskwell::lifeloss {

void TakeLife() {
  // The count changes before the event so that listeners read the new value; it is not clamped at
  // zero, and callers test for zero or less.
  StaticS::_Lifes -= 1;
  EventManager::TriggerEvent("changeLifes");
}

void HideControls() {
  if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_Hide();
}

void ShowControls() {
  if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_Show();
}

dw::SceneObject* Open(const std::string& path, dw::Scene& scene) { return dw::Instantiate(PrefabS::Load(path), scene); }

}  // namespace duskwell::lifeloss

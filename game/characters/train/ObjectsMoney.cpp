/*
 * Keeps the hit points of a breakable money object and removes it when they run out or the player
 * is far away. Both paths end in Remove, but only breaking pays.
 */
#include "game/characters/train/ObjectsMoney.h"

#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"

namespace duskwell {

// At level 2 this gives 5 hit points. Values set on the object before Start are overwritten.
void ObjectsMoney::Start() {
  _Lifes = 2 * StaticS::_LevelPlayer + 1;
  _Money = 2;
}

void ObjectsMoney::Damage(float damage) {
  if (gone_) return;
  _Lifes -= static_cast<int>(damage);
  _CheckLifes();
}

void ObjectsMoney::_CheckLifes() {
  if (gone_ || _Lifes > 0) return;
  StaticS::_Money += _Money;
  EventManager::TriggerEvent("changeMoney");
  PrefabS::LoadAsync("Choo-Choo/Objects/Break", GetTransform().Position());
  Remove();
}

void ObjectsMoney::Update() {
  const FPSController* player = StaticS::_FPSController.Get();
  if (!player || gone_) return;
  if (glm::distance(GetTransform().Position(), player->GetTransform().Position()) > kClearDistance) Remove();
}

// The flag goes up first, so a later Damage or Update on this object returns early.
void ObjectsMoney::Remove() {
  gone_ = true;
  Object().SetActive(false);
  GetScene().Destroy(&Object());
}

}  // namespace duskwell

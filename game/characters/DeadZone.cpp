/*
 * Splits a player's fall into two steps: the trigger takes the life and moves the player at once,
 * and _SetState0 shows the result a frame later. _State ignores further contacts in between, so
 * one fall costs one life.
 */
#include "game/characters/DeadZone.h"

#include "engine/object/scene_object.h"
#include "engine/physics/collider.h"
#include "game/characters/LifeLoss.h"
#include "game/core/SceneChange.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"

namespace duskwell {

void DeadZone::OnTriggerEnter(dw::Collider& other) {
  if (!other.Object().CompareTag("Player") || _State == kHandling) return;
  _State = kHandling;
  StaticS::_StatePlayer = "dead";
  lifeloss::TakeLife();
  if (FPSController* player = StaticS::_FPSController.Get()) player->_SetSpawn();
  StaticS::_GamePause = true;
  StartSequence(_SetState0());
}

dw::Sequence DeadZone::_SetState0() {
  co_await dw::NextFrame();
  if (StaticS::_Lifes <= 0) {
    StartSequence(_LoadScene("GameOver"));
    // The state stays at kHandling here, so this zone takes nothing more while the scene loads.
    co_return;
  }
  lifeloss::Open("UI/CanvasLifeMinus", GetScene());
  _State = kReady;
  lifeloss::ShowControls();
}

dw::Sequence DeadZone::_LoadScene(std::string sceneName) { co_await SceneChange(std::move(sceneName), 2.0f); }

}  // namespace duskwell

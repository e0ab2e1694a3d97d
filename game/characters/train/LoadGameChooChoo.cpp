/*
 * Runs the train level from start to end. A delayed start sequence sets up view, controls and
 * music and raises _StartGame, and from then on Update watches the player's z and the lives and
 * spawns money objects on a timer. Both endings go through _LoadScene.
 */
#include "game/characters/train/LoadGameChooChoo.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/object/scene_object.h"
#include "game/ads/ADSOsko.h"
#include "game/core/PrefabS.h"
#include "game/core/SceneChange.h"
#include "game/core/StaticS.h"
#include "game/player/CanvasControll.h"
#include "game/player/FPSController.h"
#include "game/player/MainCameraCollider.h"

namespace duskwell {

void LoadGameChooChoo::Start() { StartSequence(_StartGameVoid()); }

dw::Sequence LoadGameChooChoo::_StartGameVoid() {
  co_await dw::Wait(kStartDelay);
  _StartGame = true;
  if (MainCameraCollider* camera = MainCameraCollider::instance.Get()) camera->_SetCameraFirstLock();
  else StaticS::_Setup_FPS_view = 1;
  if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_HideJump();
  const std::string music = "Choo-Choo/Sounds/bgMusic" + std::to_string(dw::Random::Range(0, 3));
  PrefabS::LoadAsync(music, GetTransform().Position());
}

// _Z keeps its last value while no player is registered. Win is tested before loss, so passing z
// 1200 on the frame the last life goes still counts as a win.
void LoadGameChooChoo::Update() {
  if (!_StartGame) return;
  if (const FPSController* player = StaticS::_FPSController.Get()) _Z = player->GetTransform().Position().z;
  if (_Z > kFinishZ && _StateWin == 0) {
    _StateWin = 1;
    StartSequence(_LoadScene("Win"));
  }
  // A run already won is not lost on the way to the win screen.
  if (StaticS::_Lifes <= 0 && _StateLoose == 0 && _StateWin == 0) {
    _StateLoose = 1;
    StartSequence(_LoadScene("GameOver"));
  }
  // The timer restarts from 0 and drops the excess, so the gap between objects is slightly more
  // than 5 s.
  _TimeSpawnCoins += dw::Time::deltaTime;
  if (_TimeSpawnCoins > kSpawnPeriod) {
    _TimeSpawnCoins = 0;
    _LoadCoinObject();
  }
}

// Handles of places that have gone are removed before the draw, so the chosen one can be used
// without a null check.
void LoadGameChooChoo::_LoadCoinObject() {
  const char* kind = kMoneyObjects[dw::Random::Range(0, 3)];
  std::erase_if(_SpawnCoins, [](const dw::Handle<dw::SceneObject>& h) { return !h; });
  if (_SpawnCoins.empty()) return;
  const dw::SceneObject* place =
      _SpawnCoins[static_cast<size_t>(dw::Random::Range(0, static_cast<int>(_SpawnCoins.size())))].Get();
  PrefabS::LoadAsync(kind, place->GetTransform().Position());
}

// The loading overlay is created first, then the ad is asked for if its object exists, and the
// scene change follows.
dw::Sequence LoadGameChooChoo::_LoadScene(std::string sceneName) {
  StaticS::_CreateLoading();
  if (ADSOsko* ads = ADSOsko::instance.Get()) ads->_ShowInter();
  co_await SceneChange(std::move(sceneName), 2.0f);
}

}  // namespace duskwell

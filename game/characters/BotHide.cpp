/*
 * Takes a character over when a threat is near and gives it back afterwards. Update examines one
 * threat per frame and sets _State from its distance, while _TimerWait decides separately whether
 * the character is held hidden. HoldHidden and Release are the two ends of that hold: the first
 * raises _ControllBot and swaps the model for the hiding object, the second undoes both.
 */
#include "game/characters/BotHide.h"

#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "game/characters/SideStep.h"
#include "game/core/PrefabS.h"

namespace duskwell {

void BotHide::Start() {
  _Bot = Object().GetComponent<Bots>();
  StartSequence(_SearchEnemy());
}

dw::Sequence BotHide::_SearchEnemy() {
  co_await dw::Wait(kSearchDelay);
  for (dw::SceneObject* enemy : GetScene().FindObjectsWithTag("BotEnemy")) _Enemys.emplace_back(enemy);
}

// Only deactivates the object; Release still destroys it and clears the handle.
void BotHide::_hideBox() {
  if (dw::SceneObject* box = _HideObject.Get()) box->SetActive(false);
}

void BotHide::Release() {
  if (_HideObject && dw::Trace::Enabled()) dw::Trace::Line("guest", Object().Name() + " comes out");
  _TimerWait = kHandedBack;
  if (Bots* bot = _Bot.Get()) {
    bot->_ControllBot = false;
    // State 0 makes strollers and collectors choose a destination afresh, since hiding or stepping
    // aside has replaced the one their agent had.
    bot->_State = 0;
    if (dw::SceneObject* model = bot->_Model.Get()) model->SetActive(true);
  }
  if (dw::SceneObject* box = _HideObject.Get()) {
    box->SetActive(false);
    GetScene().Destroy(box);
  }
  _HideObject = nullptr;
}

void BotHide::HoldHidden(Bots& bot) {
  _TimerWait -= dw::Time::deltaTime;
  bot._ControllBot = true;
  // Warping to its own position each frame also drops the path, which pins the character to the
  // spot.
  bot._TeleporteT(GetTransform().Position());
  bot.AnimT2.clear();  // the character's next SetAnimate must reach the animator again
  if (_HideObject) return;
  const dw::Vec3 at = GetTransform().Position();
  const dw::Quat upright(1, 0, 0, 0);
  if (dw::Trace::Enabled()) dw::Trace::Line("guest", Object().Name() + " hides");
  if (!_ObjectToHide.empty()) _HideObject = dw::Instantiate(PrefabS::Load(_ObjectToHide), GetScene(), {.position = &at, .rotation = &upright});
  if (dw::SceneObject* model = bot._Model.Get()) model->SetActive(false);
}

void BotHide::Update() {
  Bots* bot = _Bot.Get();
  if (_Enemys.empty() || !bot) return;
  if (_Count >= static_cast<int>(_Enemys.size())) _Count = 0;
  dw::SceneObject* enemy = _Enemys[static_cast<size_t>(_Count)].Get();
  if (!enemy) {
    // The threat no longer exists. After the erase _Count may lie past the end, so the round
    // starts again at 0.
    _Enemys.erase(_Enemys.begin() + _Count);
    _Count = 0;
    return;
  }
  // An inactive threat keeps its last distance.
  if (enemy->ActiveInHierarchy()) _DistanceToEnemy = glm::distance(enemy->GetTransform().Position(), GetTransform().Position());
  const float d = _DistanceToEnemy;
  // At 22 m this leads to a side step; at 18 m the next test overrides it and hides the character.
  // A side step under way is not restarted, only broken off below 20 m.
  if (d < kStepAside && _State != 2) _State = 0;
  if (d < kHide) {
    _State = 1;
    _TimerWait = kHideTime;
  } else if (_State == 2) {
    bot->SetAnimate("walk");
    if (glm::distance(GetTransform().Position(), _PointGo) < kSideReached) {
      Release();
      _State = -1;
    }
  } else if (_State == 1) {
    _TimerWait = kHideTime;
  } else if (_State == 0) {
    bot->_ControllBot = true;
    _PointGo = RandomSideStep(GetTransform(), random_);
    if (!SideStepReachable(*bot, _PointGo)) {
      // The return skips the advance of _Count, so the same threat is examined next frame, and
      // between 20 and 25 m another random step is tried.
      _State = 1;
      return;
    }
    if (dw::NavMeshAgent* agent = bot->_NavMeshAgent.Get()) agent->SetDestination(_PointGo);
    _State = 2;
  }
  if (_TimerWait > 0) HoldHidden(*bot);
  // With 0.01 s left and a 0.016 s frame, HoldHidden leaves -0.006 and the release follows in the
  // same frame. Release then stores kHandedBack, which fails the first test, so it is not
  // repeated.
  if (_TimerWait > kHandedBack && _TimerWait < 0) Release();
  if (++_Count >= static_cast<int>(_Enemys.size())) _Count = 0;
}

}  // namespace duskwell

/*
 * Runs a cycle of standing, falling and recovering. Damage lowers the hit points and sets down_
 * when they run out, StandUpLater clears it after a wait, and Update only tilts the board towards
 * whichever angle down_ calls for.
 */
#include "game/combat/ShootingTarget.h"

#include <fmt/format.h>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/object/scene.h"
#include "game/combat/FloatingTexts.h"

namespace duskwell {

void ShootingTarget::OnCreate() { _valueLifes = _MaxLifes; }

void ShootingTarget::Damage(float damage) {
  // Hits on a fallen target are ignored, which also keeps a second StandUpLater from starting.
  if (down_) return;
  const int amount = static_cast<int>(damage);  // truncated toward zero, as characters take it
  _valueLifes -= amount;
  ShowDamageText(GetScene(), GetTransform().Position() + dw::Vec3(0, _LabelHeight, 0), "-" + std::to_string(amount));
  dw::Trace::Line("target", fmt::format("{} hit {} hp {}", Object().Name(), amount, _valueLifes));
  if (_valueLifes > 0) return;
  down_ = true;
  dw::Trace::Line("target", Object().Name() + " down");
  StartSequence(StandUpLater());
}

dw::Sequence ShootingTarget::StandUpLater() {
  co_await dw::Wait(_StandUpAfter);
  down_ = false;
  _valueLifes = _MaxLifes;
}

void ShootingTarget::Update() {
  dw::SceneObject* board = _Board.Get();
  if (!board) return;
  const float goal = down_ ? kDownDegrees : 0;
  if (tilt_ == goal) return;
  // MoveTowards stops exactly on the goal, so the equality test above can end the motion; 85
  // degrees at 360 per second takes about 0.24 s.
  tilt_ = dw::MoveTowards(tilt_, goal, kTipSpeed * dw::Time::deltaTime);
  board->GetTransform().SetLocalEulerAngles({tilt_, 0, 0});
}

}  // namespace duskwell

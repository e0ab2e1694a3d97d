/*
 * Sets up the promo scene's global state and shared canvas, and lifts the spider after a delay.
 */
#include "game/flow/train/TrainPromo.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "game/core/StaticS.h"
#include "game/ui/hud/HudCounters.h"

namespace duskwell {

void LoadPromo::OnCreate() { StaticS::StartUpOn(Object()); }

void PromoController::Start() {
  CanvasMain* hud = GetScene().FindObjectOfType<CanvasMain>(true);
  StaticS::_Canvas = hud ? &hud->Object() : nullptr;
}

void ChooChooPromoSpider::Start() {
  dw::Vec3 at = GetTransform().Position();
  at.y = kLowHeight;
  GetTransform().SetPosition(at);
  StartSequence(_ChangeStart());
}

// Only raises the flag; Update does the moving. From 5 to 11 m at 2 m/s the climb takes 3 seconds,
// so it ends about 13 seconds after Start.
dw::Sequence ChooChooPromoSpider::_ChangeStart() {
  co_await dw::Wait(kRiseDelay);
  _Start = true;
}

void ChooChooPromoSpider::Update() {
  dw::Vec3 at = GetTransform().Position();
  if (!_Start || at.y >= kHighHeight) return;
  // Held at the top: a long frame does not carry it past.
  at.y = std::min(at.y + kRiseSpeed * dw::Time::deltaTime, kHighHeight);
  GetTransform().SetPosition(at);
}

}  // namespace duskwell

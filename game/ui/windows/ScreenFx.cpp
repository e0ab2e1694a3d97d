#include "game/ui/windows/ScreenFx.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/ui/graphic.h"

namespace duskwell {
namespace {
void Remove(dw::Component& c) {
  c.Object().SetActive(false);
  c.GetScene().Destroy(&c.Object());
}
}  // namespace

void CanvasBlood::Update() {
  const float dt = dw::Time::deltaTime;
  _timerLeft -= dt;
  // Placed at the overlay's own position lowered by this frame's time: the picture stays put.
  if (dw::SceneObject* blood = _imageBlood.Get())
    blood->GetTransform().SetPosition(GetTransform().Position() - dw::Vec3(0, dt, 0));
  if (_timerLeft <= 0) Remove(*this);
}

void FxBlackWhite::Update() {
  const float dt = dw::Time::deltaTime;
  Alpha -= dt / TimerLeft;
  if (dw::Graphic* g = image.Get()) g->color.a = std::max(Alpha, 0.0f);
  if (Alpha <= 0) TimerLeft -= dt;
  if (TimerLeft <= 0) Remove(*this);
}

}  // namespace duskwell

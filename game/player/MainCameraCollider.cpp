/*
 * Moves the view camera between the head and a point behind the body with two sequences, each kept
 * going by a wish flag that Update and OnTriggerEnter set. Clearing a flag ends its sequence after
 * one more step, and the sequence then still writes its end position and _State. The first-person
 * setting overrides all this in Update. The model's head follows through the events skinHideHead
 * and skinShowHead, which MySkin listens to.
 */
#include "game/player/MainCameraCollider.h"

#include "engine/core/time.h"
#include "engine/object/scene_object.h"
#include "engine/physics/colliders.h"
#include "game/core/EventManager.h"
#include "game/core/StaticS.h"

namespace duskwell {
namespace {
constexpr float kArrived = 0.01f;  // [m]
}

bool MainCameraCollider::DialogShowing() { return _DialogShowing && _DialogShowing(); }

void MainCameraCollider::Start() {
  instance = this;
  if (dw::SceneObject* cam = _Camera.Get()) cam->GetTransform().SetLocalPosition(_FirstPositionCamera);
  _ProcessFirst = false;
  _Process3D = false;
  _State = 1;
  if (StaticS::_Device != "mobile") _Camera3Dvalue = false;
  EventManager::TriggerEvent("skinHideHead");
}

void MainCameraCollider::OnDestroy() {
  _State = 0;
  if (instance.Get() == this) instance.Reset();
}

void MainCameraCollider::Update() {
  if (StaticS::_Setup_FPS_view == 1) {
    // Repeated every frame, because a move to third person cut off by the cleared flags still ends
    // by placing the camera behind the body and setting _State to 0; the next pass undoes both.
    if (dw::SceneObject* cam = _Camera.Get()) cam->GetTransform().SetLocalPosition(_FirstPositionCamera);
    _ProcessFirst = false;
    _Process3D = false;
    if (_State == 0) {
      _State = 1;
      if (!DialogShowing()) EventManager::TriggerEvent("skinHideHead");
    }
    return;
  }
  if (!_Camera3Dvalue) return;
  const float now = dw::Time::time;
  if (now - _TimerCheck > kProbeTick) {
    _TimerCheck = now;
    // Switching the sphere makes the physics report whatever it overlaps again.
    if (dw::SphereCollider* sphere = _SphereCollider.Get()) sphere->SetEnabled(!sphere->Enabled());
    // A contact sets 3; the ticks then leave 2, 1 and 0 while the sphere goes off, on and off.
    // Scenery still there is met again after the second tick, which puts the count back to 3.
    if (--_CountCollde > 0) return;
  } else if (_CountCollde > 0) {
    return;
  }
  if (_Process3D) return;
  _ProcessFirst = false;
  _Process3D = true;
  // Once the camera has arrived _State is 0, so the flag goes up again but no second move starts.
  if (_State == 1) StartMoveToThird();
}

void MainCameraCollider::OnTriggerEnter(dw::Collider& other) {
  if (!_Camera3Dvalue || StaticS::_Setup_FPS_view == 1 || other.Tag() == "Player") return;
  _CountCollde = kContactTicks;
  if (_ProcessFirst) return;
  _ProcessFirst = true;
  _Process3D = false;
  StartMoveToFirst();
}

void MainCameraCollider::StartMoveToFirst() { StartSequence(MoveToFirst()); }
void MainCameraCollider::StartMoveToThird() { StartSequence(MoveToThird()); }

dw::Sequence MainCameraCollider::MoveToFirst() {
  bool finished = false;
  while (!finished) {
    if (!_ProcessFirst) finished = true;
    if (dw::SceneObject* cam = _Camera.Get()) {
      dw::Transform& t = cam->GetTransform();
      // The default positions lie about 1.17 m apart, so the way takes about 0.2 s at 6 m/s.
      t.SetLocalPosition(dw::MoveTowards(t.LocalPosition(), _FirstPositionCamera, kSpeedToFirst * dw::Time::deltaTime));
      if (glm::distance(t.LocalPosition(), _FirstPositionCamera) < kArrived) finished = true;
    }
    co_await dw::NextFrame{};
  }
  if (!DialogShowing()) EventManager::TriggerEvent("skinHideHead");
  if (dw::SceneObject* cam = _Camera.Get()) cam->GetTransform().SetLocalPosition(_FirstPositionCamera);
  _Process3D = false;
  _State = 1;
}

dw::Sequence MainCameraCollider::MoveToThird() {
  EventManager::TriggerEvent("skinShowHead");
  bool finished = false;
  while (!finished) {
    if (!_Process3D) finished = true;
    if (dw::SceneObject* cam = _Camera.Get()) {
      dw::Transform& t = cam->GetTransform();
      t.SetLocalPosition(dw::MoveTowards(t.LocalPosition(), _3dPositionCamera, kSpeedToThird * dw::Time::deltaTime));
      if (glm::distance(t.LocalPosition(), _3dPositionCamera) < kArrived) finished = true;
    }
    co_await dw::NextFrame{};
  }
  if (dw::SceneObject* cam = _Camera.Get()) cam->GetTransform().SetLocalPosition(_3dPositionCamera);
  EventManager::TriggerEvent("skinShowHead");
  _Process3D = false;
  _State = 0;
}

void MainCameraCollider::_SetCameraFirstLock() {
  StaticS::_Setup_FPS_view = 1;
  _Camera3Dvalue = false;
}

// Only permits third person: while _Setup_FPS_view is 1, Update still holds the camera in the
// head.
void MainCameraCollider::_SetCameraFirstUnlock() { _Camera3Dvalue = true; }

void MainCameraCollider::_SetCamera3D() {
  StaticS::_Setup_FPS_view = 0;
  _ProcessFirst = false;
  // Raised before the start, since MoveToThird leaves its loop when it finds the flag down.
  _Process3D = true;
  _Camera3Dvalue = true;
  StartMoveToThird();
}

}  // namespace duskwell

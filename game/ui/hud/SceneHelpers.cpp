/*
 * Holds small independent components that act on their own object or on a target handle. The
 * device helpers decide once, in OnCreate, by comparing StaticS::_Device with "mobile". FPS,
 * SizeByDistance and WaterMovement work per frame instead, from engine time or from the player's
 * position.
 */
#include "game/ui/hud/SceneHelpers.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/core/StaticS.h"

namespace duskwell {
namespace {
void Hide(dw::Component& c) { c.Object().SetActive(false); }
dw::SceneObject* PlayerObject(dw::Scene& scene) {
  return scene.FindWithTag("Player");
}
}  // namespace

void NoRender::OnCreate() {
  if (auto* r = Object().GetComponent<dw::MeshRenderer>()) r->SetEnabled(false);
}

void HideAndroid::OnCreate() { Hide(*this); }

void HideDesctop::OnCreate() {
  if (StaticS::_Device != "mobile") Hide(*this);
}

void KeyHelp::OnCreate() {
  // Off mobile the panel stays; on mobile it is hidden and then destroyed.
  if (StaticS::_Device != "mobile") return;
  Hide(*this);
  GetScene().Destroy(&Object());
}

void DeviceInfo::OnCreate() {
  if (dw::Text* t = _Text.Get()) t->SetText(std::string(kVersion) + " " + StaticS::_Device + " ");
}

void FPS::OnCreate() { dw::Time::targetFrameRate = 160; }

void FPS::Update() {
  deltaTime = dw::Time::deltaTime;
  ++_UpdatesCols;
  _TimeUpd += deltaTime;
  // The count is published on the first frame that takes the sum past one second: frames of 0.3 s
  // publish 4, at 1.2 s.
  if (_TimeUpd > 1.0f) {
    _Updates = _UpdatesCols;
    _UpdatesCols = 0;
    _TimeUpd = 0;
  }
  if (dw::Text* t = fpsText.Get())
    t->SetText("Updates: " + std::to_string(_Updates) + " | FixedUpdates: " + std::to_string(_FixUpdates));
}

void FPS::FixedUpdate() {
  ++_FixUpdatesCols;
  _FixTimeUpd += dw::Time::fixedDeltaTime;
  if (_FixTimeUpd > 1.0f) {
    _FixUpdates = _FixUpdatesCols;
    _FixUpdatesCols = 0;
    _FixTimeUpd = 0;
  }
}

void SizeByDistance::Update() {
  dw::SceneObject* target = transform.Get();
  dw::SceneObject* player = PlayerObject(GetScene());
  if (!target || !player) return;
  const float distance = glm::length(target->GetTransform().Position() - player->GetTransform().Position());
  // At distance 7 the scale is 1, at 14 it is 2, so the object keeps roughly the same apparent
  // size.
  const float scale = distance / kDivisor;
  target->GetTransform().SetLocalScale({scale, scale, scale});
  if (_Log) dw::LogInfo("{} {}", distance, scale);
}

void WaterMovement::OnCreate() { rend = Object().GetComponent<dw::MeshRenderer>(); }

void WaterMovement::Update() {
  if (dw::Time::time - _TimeDelta < 0.1f) return;
  _TimeDelta = dw::Time::time;
  // Taken from absolute time, so skipped frames add no drift: at 12 s the offset is 6.
  _offset = dw::Time::time * scrollSpeed;
}

}  // namespace duskwell

/*
 * Removes one-shot objects when their countdown reaches zero, and drops a new sound at once when
 * it starts out of the player's earshot.
 */
#include "game/ui/messages/OneShotTimers.h"

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "game/core/PlayerHooks.h"
#include "game/core/StaticS.h"
#include "game/ui/messages/RemoveSelf.h"

namespace duskwell {

void DestroyObject::Update() {
  if (StaticS::_GamePause) return;
  _TimeLeft -= dw::Time::deltaTime;
  if (_TimeLeft <= 0) RemoveSelf(*this);
}

void sound3D::OnCreate() {
  // Read but not cleared here, so it applies to every sound created until it is reset.
  if (_nextSkipsDistanceCheck) _CheckDistanceToPlayer = false;
  dw::SceneObject* player = PlayerHooks::Body();
  if (!player || !_CheckDistanceToPlayer) return;
  if (glm::distance(player->GetTransform().Position(), GetTransform().Position()) > kHearing) RemoveSelf(*this);
}

void sound3D::Update() {
  _TimerLeft -= dw::Time::deltaTime;
  if (_TimerLeft <= 0) RemoveSelf(*this);
}

}  // namespace duskwell

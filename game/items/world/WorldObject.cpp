/*
 * Implements the helpers that level objects share, and the delayed tap. Messages and placed
 * templates go through StaticS and PrefabS, while the "once" in ShowOnce rests on a handle that
 * the caller keeps.
 */
#include "game/items/world/WorldObject.h"

#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/player/CanvasControll.h"
#include "game/player/FPSController.h"
#include "game/player/PlayerParts.h"

namespace duskwell {
namespace {
constexpr float kMessageSeconds = 2.0f;
}  // namespace

std::string HeldTool() {
  FPSController* player = LivePlayer();
  valueTool* tool = player ? player->_valueTool.Get() : nullptr;
  return tool ? tool->_name : std::string();
}

void ShowOnce(dw::Handle<dw::SceneObject>& shown, int textId, const std::string& suffix) {
  // The handle belongs to the caller, so one object's message does not hold back another's.
  if (shown) return;
  shown = StaticS::_Message(TranslateTex::Text(textId) + suffix, kMessageSeconds, "");
}

void ShowMessage(int textId) { StaticS::_Message(TranslateTex::Text(textId), kMessageSeconds, ""); }

dw::SceneObject* PlaceIfPresent(const std::string& path, const dw::Vec3& at) {
  if (dw::Resources::FindFile<dw::Template>(path).empty()) return nullptr;
  const dw::Quat none(1, 0, 0, 0);
  return dw::Instantiate(PrefabS::Load(path), at, none);
}

void PlaySoundAt(const std::string& path, const dw::Vec3& at) { PrefabS::LoadAsync(path, at); }

dw::Sequence DeferredTapObject::ActWhenAllowed() {
  co_await dw::Wait(kTapDelay);
  // Read after the wait, so a button handled in the meantime can still clear _Click3DWorld and
  // cancel the act. With no CanvasControll the act goes ahead.
  if (CanvasControll* controls = CanvasControll::instance.Get(); controls && !controls->_Click3DWorld) co_return;
  Act();
}

}  // namespace duskwell

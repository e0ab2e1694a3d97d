/*
 * Changes scenes in a fixed order: the loading screen goes up first, the wait follows with that
 * screen in place, and only then is the scene loaded. StartSceneChange hands this sequence to a
 * component to run.
 */
#include "game/core/SceneChange.h"

#include "engine/object/scene_manager.h"
#include "game/core/StaticS.h"

namespace duskwell {

// The name is a copy because it is read after the wait, when the caller's string may be gone.
dw::Sequence SceneChange(std::string sceneName, float waitSeconds) {
  StaticS::_CreateLoading();
  co_await dw::Wait(waitSeconds);
  dw::SceneManager::LoadScene(sceneName);
}

void StartSceneChange(dw::Component& owner, const std::string& sceneName, float waitSeconds) {
  owner.StartSequence(SceneChange(sceneName, waitSeconds));
}

}  // namespace duskwell

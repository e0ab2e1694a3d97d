#pragma once
// Every scene change of the game: the black loading screen, a short wait, then the load.
#include <string>

#include "engine/object/component.h"

namespace duskwell {

// Runs as a sequence of `owner`, so it ends unfinished if the owner goes first.
dw::Sequence SceneChange(std::string sceneName, float waitSeconds = 2.0f);
// Shorthand: owner.StartSequence(SceneChange(...)).
void StartSceneChange(dw::Component& owner, const std::string& sceneName, float waitSeconds = 2.0f);

}  // namespace duskwell

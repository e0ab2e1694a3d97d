/*
 * Handles the main menu's buttons: each plays the click sound, then changes the scene, opens a
 * window or opens a web page. The handles of the shop and language windows prevent a second copy
 * while one is open.
 */
#include "game/ui/frontend/CanvasMainScene.h"

#include "engine/input/input.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "game/core/Personal.h"
#include "game/core/SceneChange.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/ui/frontend/AdsBridge.h"
#include "game/ui/frontend/FrontendServices.h"
#include "game/ui/frontend/Policy.h"

namespace duskwell {
namespace {
dw::SceneObject* Open(const char* path, dw::Scene& scene) {
  return dw::Instantiate(dw::Resources::Load<dw::Template>(path), scene);
}
}  // namespace

void CanvasMainScene::Update() {
  // Other screens lock the cursor when they close; the menu always wants it.
  dw::Input::SetCursorLocked(false);
  dw::Input::SetCursorVisible(true);
}

void CanvasMainScene::_Play() {
  PlayClickSound(*this);
  FrontendShowInterstitial();
  StartSceneChange(*this, "Lobby");
}

void CanvasMainScene::_Shop() {
  PlayClickSound(*this);
  // The handle counts as empty again once the window is destroyed, so the next press opens a new
  // one.
  if (!_shop) _shop = Open(kShopTemplate, GetScene());
}

void CanvasMainScene::_LanguagesVoid() {
  PlayClickSound(*this);
  if (!_languages) _languages = Open(kLanguagesTemplate, GetScene());
}

void CanvasMainScene::_Youtube() {
  PlayClickSound(*this);
  FrontendServices::OpenURL(Personal::_linkYotube);
}

void CanvasMainScene::_Policy() {
  PlayClickSound(*this);
  // The answer is reset in memory and in the saved settings, so both agree when the Policy scene
  // starts.
  Policy::_Policy = -1;
  SPlayerPrefs::SetInt(Policy::kSaveKey, -1);
  StartSceneChange(*this, "Policy");
}

}  // namespace duskwell

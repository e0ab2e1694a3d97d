/*
 * Connects the lower folders to the player through callbacks, and adds the three skin paths to the
 * save. The lookups run at each call, so they follow a change of player and give nullptr while
 * there is none.
 */
#include "game/player/hooks.h"

#include "game/core/PlayerHooks.h"
#include "game/core/StaticS.h"
#include "game/core/save/LoadSaveClass.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/player/FPSController.h"
#include "game/player/MySkin.h"

namespace duskwell {

void InstallPlayerHooks() {
  PlayerHooks& hooks = PlayerHooks::Get();
  hooks.body = []() -> dw::SceneObject* {
    FPSController* player = StaticS::_FPSController.Get();
    return player ? &player->Object() : nullptr;
  };
  hooks.camera = []() -> dw::SceneObject* {
    FPSController* player = StaticS::_FPSController.Get();
    return player ? player->_cameraR.Get() : nullptr;
  };
  // The first function writes, the second reads, and their keys must stay equal. A missing key
  // gives the first skin; a path that names no skin is only replaced later, by
  // MySkin::FallBackFromUnknownSkins.
  LoadSaveClass::Parts()["MySkin"] = {
      [] {
        SPlayerPrefs::SetString("_PrefabPlayer", MySkin::_PrefabPlayer);
        SPlayerPrefs::SetString("_PrefabPlayerBody", MySkin::_PrefabPlayerBody);
        SPlayerPrefs::SetString("_PrefabPlayerLegs", MySkin::_PrefabPlayerLegs);
      },
      [] {
        MySkin::_PrefabPlayer = SPlayerPrefs::GetString("_PrefabPlayer", LoadSaveClass::kFirstSkin);
        MySkin::_PrefabPlayerBody = SPlayerPrefs::GetString("_PrefabPlayerBody", LoadSaveClass::kFirstSkin);
        MySkin::_PrefabPlayerLegs = SPlayerPrefs::GetString("_PrefabPlayerLegs", LoadSaveClass::kFirstSkin);
      }};
}

}  // namespace duskwell

// The bot's visit to the skin shop from the main menu, once per run: it opens the shop, waits
// for the tiles' pictures and the first selection (the owned first skin), then applies it, which
// closes the shop.
#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/ui_targets.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/object/scene.h"
#include "game/shop/SkinsShop.h"

namespace duskwell {

bool AutoplayBot::VisitShop(dw::Scene& scene) {
  if (shopStep_ >= 2) return false;
  // The rating window and a menu without a shop come first / go on without it.
  if (autoplay::FindButton(scene, "_ButtonLater")) return false;
  SkinsShop* shop = scene.FindObjectOfType<SkinsShop>();
  if (shopStep_ == 0) {
    if (!autoplay::FindButton(scene, "_Shop")) return false;
    if (PressFirst(scene, {"_Shop"})) shopStep_ = 1;
    return true;
  }
  if (!shop) {
    // Closed (or it never opened): on to Play.
    if (dw::Time::time >= nextAction_) shopStep_ = 2;
    return shopStep_ < 2;
  }
  if (!shop->AllSkinsRendered() || shop->_SelectHero.empty()) return true;
  PressFirst(scene, {"_UseSelectSkin", "_BuySkin"});
  return true;
}

}  // namespace duskwell

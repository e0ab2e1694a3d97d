/*
 * Sends an address to the installed opener, or to the log when none is installed, and joins the
 * store base address and the application identifier into the game's page address.
 */
#include "game/ui/frontend/FrontendServices.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/object/transform.h"
#include "game/core/Personal.h"
#include "game/core/PrefabS.h"

namespace duskwell {

void FrontendServices::SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

void FrontendServices::OpenURL(const std::string& address) {
  // The trace line is written before the opener is looked at, so it appears whether or not one is
  // installed.
  if (dw::Trace::Enabled()) dw::Trace::Line("url", address);
  if (opener_) {
    opener_(address);
    return;
  }
  dw::LogInfo("open url {} (no browser on this platform)", address);
}

std::string FrontendServices::StorePageUrl() { return Personal::_storeBaseUrl + applicationIdentifier; }

void PlayClickSound(const dw::Component& window) {
  PrefabS::LoadAsync("Sounds/Standart/click", window.GetTransform().Position());
}

}  // namespace duskwell

/*
 * Links the games button to a portal bridge that registers itself in a static handle while it
 * lives.
 */
#include "game/ui/frontend/ButtonOurGames.h"

#include "game/ui/frontend/FrontendServices.h"

namespace duskwell {

void SDKLANG::OnCreate() { _instance = this; }

void SDKLANG::OnDestroy() {
  // Only the registered bridge clears the handle, so destroying an older one leaves its successor
  // in place.
  if (_instance.Get() == this) _instance.Reset();
}

void SDKLANG::_OpenUrl(std::string /*address*/) {}

std::string SDKLANG::DeveloperPageUrl() {
  return "https://games.example." + _tld + "/developer/" + FrontendServices::productName;
}

// No click sound: the portal plays its own.
void ButtonOurGames::_Click() {
  if (SDKLANG* bridge = SDKLANG::_instance.Get()) bridge->_OpenUrl(SDKLANG::DeveloperPageUrl());
}

}  // namespace duskwell

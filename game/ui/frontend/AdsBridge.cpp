/*
 * Passes two front-end requests to the living ADSOsko instance and does nothing when there is
 * none.
 */
#include "game/ui/frontend/AdsBridge.h"

#include "game/ads/ADSOsko.h"

namespace duskwell {

void FrontendShowInterstitial() {
  if (ADSOsko* ads = ADSOsko::instance.Get()) ads->_ShowInter();
}

void FrontendDestroyBanner() {
  if (ADSOsko* ads = ADSOsko::instance.Get()) ads->_Destroybanner();
}

}  // namespace duskwell

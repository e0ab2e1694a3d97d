#include "game/ui/frontend/AdsBridge.h"

#if __has_include("game/ads/ADSOsko.h")
#include "game/ads/ADSOsko.h"
#define DW_FRONTEND_HAS_ADS 1
#endif

namespace duskwell {

void FrontendShowInterstitial() {
#ifdef DW_FRONTEND_HAS_ADS
  if (ADSOsko* ads = ADSOsko::instance.Get()) ads->_ShowInter();
#endif
}

void FrontendDestroyBanner() {
#ifdef DW_FRONTEND_HAS_ADS
  if (ADSOsko* ads = ADSOsko::instance.Get()) ads->_Destroybanner();
#endif
}

}  // namespace duskwell

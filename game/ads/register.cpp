#include "game/ads/register.h"

#include "engine/reflect/registry.h"
#include "game/ads/ADSOsko.h"
#include "game/ads/AdOverlays.h"
#include "game/ads/CanvasReward.h"
#include "game/ads/ClassAD.h"
#include "game/ads/GiftOsko.h"

namespace duskwell {

void RegisterAdComponents() {
  auto& r = dw::ComponentRegistry::Get();
  r.Register<ADSOsko>("ADSOsko")
      .Field("showBanner", &ADSOsko::showBanner)
      .Field("showInterstitial", &ADSOsko::showInterstitial)
      .Field("showReward", &ADSOsko::showReward)
      .Field("moreInterstitials", &ADSOsko::moreInterstitials)
      .Field("cheaterLoading", &ADSOsko::cheaterLoading)
      .Field("_TestAds", &ADSOsko::_TestAds)
      .Operation("_ShowInter", &ADSOsko::_ShowInter)
      .Operation("_ShowReward", &ADSOsko::_ShowReward)
      .Operation("_Destroybanner", &ADSOsko::_Destroybanner)
      .Operation("_GetReward", &ADSOsko::_GetReward);
  r.Register<ClassADNone>("ClassAD");
  r.Register<GiftOsko>("GiftOsko").Operation("_GetReward", &GiftOsko::_GetReward);
  r.Register<DestroyAD>("DestroyAD").Field("_TimeLeft", &DestroyAD::_TimeLeft);
  r.Register<DestroyLoadingInter>("DestroyLoadingInter");
  r.Register<DestroyADsimple>("DestroyADsimple").Field("_TimeLeft", &DestroyADsimple::_TimeLeft);
  if (!r.Find("CanvasReward")) r.Register<CanvasReward>("CanvasReward");
}

}  // namespace duskwell

/*
 * Enters the ad components in the component registry under string names, with the fields and
 * operations that can be reached by name. The strings stand apart from the C++ identifiers, so
 * renaming a member leaves its registered name as it was. RegisterAdComponents has to run before
 * anything looks these components up.
 */
#include "game/ads/register.h"

#include "engine/reflect/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ADSOsko.h"
#include "game/ads/ADSprovider.h"
#include "game/ads/AdOverlays.h"
#include "game/ads/CanvasReward.h"
#include "game/ads/ChestADmoney.h"
#include "game/ads/ClassAD.h"
#include "game/ads/GiftOsko.h"
#include "game/ads/NeedWindows.h"

namespace duskwell {
namespace {
// The need windows share their fields and operations through NeedWindow, yet each concrete class
// is registered under its own name, since NeedWindow is abstract.
template <class W>
void RegisterNeedWindow(const char* name) {
  dw::ComponentRegistry::Get()
      .Register<W>(name)
      .Field("_ButtonClose", &W::_ButtonClose)
      .Field("_ButtonAds", &W::_ButtonAds)
      .Operation("_showAds", &W::_showAds)
      .Operation("_Close", &W::_Close);
}
}  // namespace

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
  // The name "ClassAD" yields the do-nothing provider, not the base class of the same name.
  r.Register<ClassADNone>("ClassAD");
  r.Register<ADSprovider>("ADSprovider");
  r.Register<GiftOsko>("GiftOsko").Operation("_GetReward", &GiftOsko::_GetReward);
  r.Register<DestroyAD>("DestroyAD").Field("_TimeLeft", &DestroyAD::_TimeLeft);
  // Its time limit is private and not registered, unlike that of the other two overlays.
  r.Register<DestroyLoadingInter>("DestroyLoadingInter");
  r.Register<DestroyADsimple>("DestroyADsimple").Field("_TimeLeft", &DestroyADsimple::_TimeLeft);
  r.Register<CanvasReward>("CanvasReward")
      .Field("_Description", &CanvasReward::_Description)
      .Field("_OfferObject", &CanvasReward::_OfferObject)
      .Operation("_ShowAD", &CanvasReward::_ShowAD)
      .Operation("_Close", &CanvasReward::_Close);
  RegisterNeedWindow<CanvasWaterWant>("CanvasWaterWant");
  RegisterNeedWindow<CanvasFoodWant>("CanvasFoodWant");
  r.Register<ChestADmoney>("ChestADmoney");
}

}  // namespace duskwell

#pragma once
// Base of the ad providers the orchestrator drives. The flags are copied in by ADSOsko before
// the provider is attached, so its OnCreate (where a real provider requests its ads) sees them.
#include "engine/object/component.h"

namespace duskwell {

class ClassAD : public dw::Component {
 public:
  bool showBanner = false;
  bool showInterstitial = false;
  bool showReward = false;
  bool moreInterstitials = false;  // after an interstitial is shown, load the next one

  virtual void _ShowInterstitial() {}
  [[nodiscard]] virtual bool _GetStateInterstitial() { return false; }  // loaded and showable
  virtual void _ShowRewardAD() {}
  [[nodiscard]] virtual bool _GetStateRewardAD() { return false; }      // a rewarded video is loaded
  virtual void _OnDestroyADS() {}      // release every ad object
  virtual void _DestroybannerAD() {}
};

// The provider that never has anything ready: what scenes get with the test switch on, and
// whenever no real provider is installed.
class ClassADNone final : public ClassAD {};

}  // namespace duskwell

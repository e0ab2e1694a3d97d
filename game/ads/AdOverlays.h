#pragma once
// The black full-screen overlays of the ad flow and the timers that take them away. Timers
// count by frame time whether or not the game is paused; removal deactivates and destroys the
// overlay root.
#include <string>

#include "engine/object/component.h"

namespace dw {
class SceneObject;
}

namespace duskwell {

// "Load" while an ad starts: goes after 4 s, or on the first frame at which it is more than
// 1 s old and ADSOsko::_LoadingDestroy is set (which it then clears).
class DestroyAD : public dw::Component {
 public:
  float _TimeLeft = 4.0f;
  float _TimeLife = 0;
  void Update() override;
};

// "Load" at scene start: goes after 10 s, or once at least 1 s old with an interstitial loaded.
class DestroyLoadingInter : public dw::Component {
 public:
  float _TimeLife = 0;
  void Update() override;

 private:
  float _TimeLeft = 10.0f;
};

// "RewardNO": goes after 3 s.
class DestroyADsimple : public dw::Component {
 public:
  float _TimeLeft = 3.0f;
  void Update() override;
};

// Places the overlay template at `path` (a black full-screen layer at sorting order 99 that takes
// the pointer, with its timer); `text` "" keeps the template's label. Returns the root or none.
dw::SceneObject* PlaceAdOverlay(dw::Scene& scene, const std::string& path, const std::string& text);

}  // namespace duskwell

#pragma once
// The reward offer window "UI/CanvasReward": Watch asks for a rewarded video and removes the
// object that made the offer; the window stays until closed (or until the gift message closes
// it). Holds the pause while open.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
class Text;
}  // namespace dw

namespace duskwell {

class CanvasReward : public dw::Component {
 public:
  static constexpr const char* kTemplate = "UI/CanvasReward";
  static inline dw::Handle<CanvasReward> instance;  // the open reward window, or none

  dw::Handle<dw::Text> _Description;
  dw::Handle<dw::SceneObject> _OfferObject;  // the chest or need window behind the offer

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;
  void _ShowAD();
  void _Close();
};

// Opens the reward window for an offer made by `offer` (none for the hint), unless `open` still
// holds one; returns the window that is up.
CanvasReward* OpenRewardWindow(dw::Scene& scene, dw::Handle<CanvasReward>& open, dw::SceneObject* offer);

}  // namespace duskwell

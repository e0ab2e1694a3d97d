/*
 * Shows the reward text set in ADSOsko::RewardDesc, renews the modal hold each frame, and turns a
 * press into a request for a video.
 */
#include "game/ads/CanvasReward.h"

#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/text.h"
#include "game/ads/ADSOsko.h"
#include "game/core/ModalWindow.h"
#include "game/core/PrefabS.h"
#include "game/core/localisation/Translate.h"

namespace duskwell {

void CanvasReward::OnCreate() {
  instance = this;
  if (dw::Text* t = _Description.Get()) t->SetText(TranslateTex::Text(27) + " " + ADSOsko::RewardDesc);
}

void CanvasReward::Update() { HoldModalOpen(); }

void CanvasReward::OnDestroy() {
  // A newer window may already hold the handle, and that one must keep it.
  if (instance.Get() == this) instance.Reset();
  ReleaseModal();
}

void CanvasReward::_ShowAD() {
  PlayWindowClick(*this);
  if (ADSOsko* ads = ADSOsko::instance.Get()) ads->_ShowReward();
  // The offer is used up even when no video was ready.
  if (dw::SceneObject* offer = _OfferObject.Get()) {
    offer->SetActive(false);
    GetScene().Destroy(offer);
  }
}

void CanvasReward::_Close() {
  PlayWindowClick(*this);
  RemoveWindow(*this);
}

CanvasReward* OpenRewardWindow(dw::Scene& scene, dw::Handle<CanvasReward>& open, dw::SceneObject* offer) {
  // A window on its way out does not count as open, so a new offer gets a fresh one; a live window
  // is returned unchanged and keeps its earlier text and offer.
  if (CanvasReward* up = open.Get(); up && !up->Destroying()) return up;
  dw::SceneObject* root = dw::Instantiate(PrefabS::Load(CanvasReward::kTemplate), scene);
  CanvasReward* window = root ? root->GetComponentInChildren<CanvasReward>(true) : nullptr;
  open = window;
  if (window && offer) window->_OfferObject = offer;
  return window;
}

}  // namespace duskwell

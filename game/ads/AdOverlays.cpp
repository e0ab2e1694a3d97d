/*
 * Counts down the ad overlays by frame time, removes them on a time limit or an early signal, and
 * places them from templates.
 */
#include "game/ads/AdOverlays.h"

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/text.h"
#include "game/ads/ADSOsko.h"
#include "game/core/PrefabS.h"

namespace duskwell {
namespace {

void RemoveOverlay(dw::Component& timer) {
  timer.Object().SetActive(false);
  timer.GetScene().Destroy(&timer.Object());
}

}  // namespace

void DestroyAD::Update() {
  _TimeLeft -= dw::Time::deltaTime;
  _TimeLife += dw::Time::deltaTime;
  if (_TimeLeft <= 0) {
    RemoveOverlay(*this);
  } else if (_TimeLife > 1.0f && ADSOsko::_LoadingDestroy) {
    // Cleared so that this signal does not also take away the next overlay.
    ADSOsko::_LoadingDestroy = false;
    RemoveOverlay(*this);
  }
}

void DestroyLoadingInter::Update() {
  _TimeLeft -= dw::Time::deltaTime;
  _TimeLife += dw::Time::deltaTime;
  ADSOsko* ads = ADSOsko::instance.Get();
  // Without an orchestrator the early exit is closed and the 10 s limit alone applies.
  if (_TimeLeft <= 0 || (_TimeLife >= 1.0f && ads && ads->_GetStateInterstitial())) RemoveOverlay(*this);
}

void DestroyADsimple::Update() {
  _TimeLeft -= dw::Time::deltaTime;
  if (_TimeLeft <= 0) RemoveOverlay(*this);
}

dw::SceneObject* PlaceAdOverlay(dw::Scene& scene, const std::string& path, const std::string& text) {
  dw::SceneObject* root = dw::Instantiate(PrefabS::Load(path), scene);
  // A template with no label is still placed, and the text is dropped.
  if (root && !text.empty())
    if (dw::Text* label = root->GetComponentInChildren<dw::Text>(true)) label->SetText(text);
  return root;
}

}  // namespace duskwell

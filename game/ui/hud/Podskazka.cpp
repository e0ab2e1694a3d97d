/*
 * Runs the hint from countdown to markers. Update lowers the time left, and the hint key or a
 * direct _Click either shows a message while time remains or opens the reward window. Before
 * opening it, _Click records in ADSOsko which reward is on offer. PodskazkaAction is the separate
 * second half: on creation it places a marker at each eligible item and destroys its own object.
 */
#include "game/ui/hud/Podskazka.h"

#include "engine/input/actions.h"
#include "game/core/GameActions.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/text.h"
#include "game/ads/ADSOsko.h"
#include "game/ads/CanvasReward.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/items/Objects.h"
#include "game/ui/hud/HudCounters.h"

namespace duskwell {

std::string Podskazka::TimeText(float seconds) {
  // Text and availability differ near the end: 0.4 shows "0", yet _Click still refuses until the
  // time is 0 or less.
  if (seconds <= 0) return "";
  // nearbyint follows the default rounding mode: nearest, exact halves to even.
  return std::to_string(static_cast<long long>(std::nearbyint(seconds)));
}

void Podskazka::OnCreate() {
  if (CanvasMain* root = GetScene().FindObjectOfType<CanvasMain>(true))
    GetTransform().SetParent(&root->GetTransform(), false);
  _UpdateText();
}

void Podskazka::Update() {
  // Returning here stops the countdown and also ignores the hint key during a pause.
  if (StaticS::_GamePause) return;
  _TimeLeft -= dw::Time::deltaTime;
  _UpdateText();
  if (dw::Actions::Released(actions::kHint)) _Click();
}

void Podskazka::_UpdateText() {
  if (dw::Text* t = _Time.Get()) t->SetText(TimeText(_TimeLeft));
}

void Podskazka::_Click() {
  if (_TimeLeft > 0) {
    StaticS::_Message(TranslateTex::Text(40), 3.0f, "");
    return;
  }
  ADSOsko::RewardNumber = 2;
  ADSOsko::RewardDesc = " " + TranslateTex::Text(41);
  // The wait restarts when the offer opens, whether or not the video is then watched.
  _TimeLeft = kPeriod;
  _UpdateText();
  // No offering object: Watch removes nothing.
  OpenRewardWindow(GetScene(), _messageReward, nullptr);
}

void PodskazkaAction::OnCreate() {
  dw::Scene& scene = GetScene();
  dw::TemplatePtr marker = PrefabS::Load(Podskazka::kMarker);
  for (Objects* item : scene.FindObjectsOfType<Objects>()) {
    if (item->_Name == "coin" || item->_Name == "door" || item->_Name == "LockByKey") continue;
    dw::SceneObject* placed = dw::Instantiate(marker, scene);
    // Every pass uses the same template, so one failure ends the loop.
    if (!placed) break;
    dw::Vec3 at = item->GetTransform().Position();
    if (auto* mesh = item->Object().GetComponent<dw::MeshRenderer>(); mesh && mesh->mesh) {
      // The bounding sphere's centre is used because a mesh may lie away from its object's origin.
      const dw::Vec4 sphere = mesh->WorldBoundingSphere();
      at = {sphere.x, sphere.y, sphere.z};
    }
    at.y += 1.0f;
    placed->GetTransform().SetPosition(at);
    placed->GetTransform().SetParent(&item->GetTransform(), true);
  }
  Object().SetActive(false);
  scene.Destroy(&Object());
}

}  // namespace duskwell

/*
 * Leads the pet to one randomly chosen treasure marker and digs it up. Start makes the choice;
 * Update waits until the marker is near, sends the pet off and calls Dig on arrival, which
 * scatters coins, removes the marker and spends the skill cost.
 */
#include "engine/core/random.h"
#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/pets/Capabilities.h"
#include "game/pets/Pets.h"

namespace duskwell {

namespace {
constexpr int kTreasureNear = 67;
}

void treasureHunt::Start() {
  for (PointRiches* p : GetScene().FindObjectsOfType<PointRiches>()) _PointRiches.emplace_back(p);
  // Without a treasure the search stays silent until it is replaced.
  if (_PointRiches.empty()) return;
  // The pick relies on the integer Range leaving out its upper bound: three markers give index 0,
  // 1 or 2.
  _PointRiche = _PointRiches[dw::Random::Range(0, static_cast<int>(_PointRiches.size()))];
  Voice();
  StaticS::_Message(TranslateTex::Text(kTreasureNear), 5.0f, "");
}

void treasureHunt::Update() {
  PointRiches* marker = _PointRiche.Get();
  if (!marker || !_Pet) return;
  const dw::Vec3 at = marker->GetTransform().Position();
  if (_State == 0 && DistanceTo(at) <= kSetOutWithin) {
    _State = 1;
    TakePet();
  }
  if (_State == 1) {
    MoveTo(at);
    _State = 2;
    Voice();
  } else if (_State == 2 && DistanceTo(at) < kDigBelow) {
    Dig();
  }
}

void treasureHunt::Dig() {
  // Update has checked both the pet and the marker just before calling, which is why neither is
  // tested here.
  Pets& pet = *_Pet;
  const dw::Vec3 here = pet.GetTransform().Position();
  const dw::Quat none(1, 0, 0, 0);
  const dw::Vec3 smokeAt = here + dw::Vec3(0, 1, 0);
  if (auto smoke = dw::Resources::Load<dw::Template>("Engine/FX/Smoke"))
    dw::Instantiate(smoke, GetScene(), {.position = &smokeAt, .rotation = &none});
  for (int i = 0; i < kCoins; ++i) {
    // Coins land in a patch 1.6 m by 1 m around the pet, 0.3 m above its position.
    const dw::Vec3 offset(dw::Random::Range(-0.8f, 0.8f), 0.3f, dw::Random::Range(-0.5f, 0.5f));
    PlaceFromPool(GetScene(), "Objects/coin", here + offset);
  }
  dw::SceneObject& dug = _PointRiche->Object();
  dug.SetActive(false);
  GetScene().Destroy(&dug);
  Finish();
  SpendSkill(kCost);
  Voice();
  // The marker has been destroyed above, so no object goes with the sign.
  PlaceSign(here + dw::Vec3(0, 1, 0), nullptr);
}

}  // namespace duskwell

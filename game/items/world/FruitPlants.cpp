/*
 * Thins a plant's fruit by random draws when the plant is created.
 */
#include "game/items/world/FruitPlants.h"

#include "engine/core/random.h"
#include "engine/object/scene.h"

namespace duskwell {
namespace {

bool CoinFlip() { return dw::Random::Range(0, 2) == 1; }

void Remove(dw::SceneObject& fruit) {
  fruit.SetActive(false);
  dw::Destroy(&fruit);
}

}  // namespace

void GrowFruit(std::vector<dw::Handle<dw::SceneObject>>& fruit) {
  // One draw decides for the whole plant and later ones for single fruit, so a fruit stays with a
  // chance of one in four.
  const bool barren = CoinFlip();
  for (const auto& h : fruit) {
    dw::SceneObject* f = h.Get();
    if (!f) continue;
    if (barren || CoinFlip())
      Remove(*f);
    else
      f->SetActive(true);
  }
}

}  // namespace duskwell

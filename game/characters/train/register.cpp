/*
 * Registers the train level's four components; the monster builds on Bots, which is registered
 * with the other characters, and _SpawnCoins is the one data field listed here.
 */
#include "game/characters/train/register.h"

#include "engine/reflect/registry.h"
#include "game/characters/train/ChooChooCharlie.h"
#include "game/characters/train/LoadGameChooChoo.h"
#include "game/characters/train/ObjectsMoney.h"
#include "game/characters/train/Poezd.h"

namespace duskwell {

void RegisterTrainComponents() {
  auto& r = dw::ComponentRegistry::Get();
  r.Register<Poezd>("Poezd");
  r.Register<ChooChooCharlie>("ChooChooCharlie").Inherit("Bots");
  r.Register<LoadGameChooChoo>("LoadGameChooChoo").Field("_SpawnCoins", &LoadGameChooChoo::_SpawnCoins);
  r.Register<ObjectsMoney>("ObjectsMoney");
}

}  // namespace duskwell

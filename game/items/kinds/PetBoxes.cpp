/*
 * Swaps the pet that is out for the one the box names, and describes the box by its text id.
 */
#include "game/items/kinds/PetBoxes.h"

#include "engine/core/log.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "game/core/PrefabS.h"
#include "game/core/localisation/Translate.h"
#include "game/player/FPSController.h"

namespace duskwell {

int PetBox::_ActionInBackpack() {
  // The hook is empty until the pets library sets it, and calling an empty std::function would
  // throw.
  if (dismissPet) dismissPet();
  FPSController* player = LivePlayer();
  const std::string path = PetTemplate();
  dw::TemplatePtr pet = PrefabS::Load(path);
  if (!pet) {
    // Pets may be missing from a content set; the box keeps working once they exist.
    dw::LogWarning("{}: no pet template '{}' to summon", _Name, path);
  } else if (player) {
    const dw::Vec3 at = player->GetTransform().Position();
    const dw::Quat none(1, 0, 0, 0);
    dw::Instantiate(pet, GetScene(), {.position = &at, .rotation = &none});
  }
  // A fixed count of one tells the caller that the box was not spent.
  return 1;
}

std::string PetBox::_GetInfoAboutItem() { return TranslateTex::Text(DescriptionId()); }

}  // namespace duskwell

/*
 * Registers the pet kinds, their window, the school and treasure markers and the abilities with
 * the component registry under string names, along with the fields and operations to be reached by
 * name. It also installs the callback through which a pet box dismisses the current pet.
 */
#include "game/pets/register.h"

#include <type_traits>

#include "engine/reflect/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/items/kinds/PetBoxes.h"
#include "game/pets/CanvasPetControll.h"
#include "game/pets/Capabilities.h"
#include "game/pets/PetKinds.h"

namespace duskwell {

void RegisterPetComponents() {
  auto& r = dw::ComponentRegistry::Get();
  // The pointer argument only carries the kind's type into the lambda; it is null and never
  // dereferenced. T is that type with the pointer removed.
  auto pet = [&r](auto* kind, const char* name) {
    using T = std::remove_pointer_t<decltype(kind)>;
    r.Register<T>(name)
        .Field("_Model", &T::_Model)
        .Field("_Ico", &T::_Ico)
        .Field("_ValueSpeed", &T::_ValueSpeed)
        .Field("_Size", &T::_Size)
        .Operation("_Action", &T::_Action);
  };
  // Each pet kind needs its own line here to get the shared set of fields and the tap operation.
  pet(static_cast<Cat1*>(nullptr), "Cat1");
  pet(static_cast<Dog1*>(nullptr), "Dog1");
  pet(static_cast<ArcticFox1*>(nullptr), "ArcticFox1");

  r.Register<CanvasPetControll>("CanvasPetControll")
      .Field("_Ico", &CanvasPetControll::_Ico)
      .Field("_TextSkill", &CanvasPetControll::_TextSkill)
      .Field("_TextAge", &CanvasPetControll::_TextAge)
      .Field("_TextSchool", &CanvasPetControll::_TextSchool)
      .Field("_TextSchoolSkill", &CanvasPetControll::_TextSchoolSkill)
      .Field("_TextIskatKlad", &CanvasPetControll::_TextIskatKlad)
      .Field("_TextIskatKladSkill", &CanvasPetControll::_TextIskatKladSkill)
      .Field("_TextIskatPredmeti", &CanvasPetControll::_TextIskatPredmeti)
      .Field("_TextIskatPredmetiSkill", &CanvasPetControll::_TextIskatPredmetiSkill)
      .Field("_TextSearchEnemy", &CanvasPetControll::_TextSearchEnemy)
      .Field("_TextSearchEnemySkill", &CanvasPetControll::_TextSearchEnemySkill)
      .Operation("_CapabilitiesSchool", &CanvasPetControll::_CapabilitiesSchool)
      .Operation("_CapabilitiesTreasureHunt", &CanvasPetControll::_CapabilitiesTreasureHunt)
      .Operation("_CapabilitiesFindObjects", &CanvasPetControll::_CapabilitiesFindObjects)
      .Operation("_CapabilitiesSearchEnemy", &CanvasPetControll::_CapabilitiesSearchEnemy)
      .Operation("_Close", &CanvasPetControll::_Close)
      .Operation("_SoundClick", &CanvasPetControll::_SoundClick);
  r.Register<CanvasInfoHelpPetsEnemy>("CanvasInfoHelpPetsEnemy").Operation("_Close", &CanvasInfoHelpPetsEnemy::_Close);
  // The markers and abilities are registered by name alone, so no field or operation of theirs is
  // exposed here.
  r.Register<PointPetSchool>("PointPetSchool");
  r.Register<PointRiches>("PointRiches");
  r.Register<petSchool>("petSchool");
  r.Register<treasureHunt>("treasureHunt");
  r.Register<findObjects>("findObjects");
  r.Register<SearchEnemy>("SearchEnemy");

  // The callback captures nothing and looks the pet up when called, so it acts on whichever pet is
  // current at that moment and does nothing when there is none.
  PetBox::dismissPet = [] {
    if (Pets* current = Pets::instance.Get()) current->_Destroy();
  };
}

}  // namespace duskwell

#include "game/pets/PetKinds.h"

#include <algorithm>

#include "engine/core/time.h"

namespace duskwell {

void AgingPet::KindUpdate() {
  _Age += dw::Time::deltaTime;
  if (_Age >= kMinute) {
    // The excess is dropped on purpose: age counts whole minutes started afresh.
    _Age = 0;
    _TimeWashEatHappy += 1;
    if (_PetClass) _PetClass->_Age += 1;
  }
  if (_TimeWashEatHappy >= kCareAfter && _PetClass) {
    for (int* v : {&_PetClass->_Eat, &_PetClass->_Wash, &_PetClass->_Happy}) *v = std::min(*v + 1, kCareMax);
  }
}

}  // namespace duskwell

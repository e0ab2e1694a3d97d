/*
 * Walks the pet to a trainer and raises its skill through a series of timed lessons. Update moves
 * _State from 0 (waiting for the trainer to be near) through 1 (setting off) and 2 (walking) to 3
 * (lessons). Without a pet or a school marker it does nothing.
 */
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "engine/ui/world_text.h"
#include "game/core/StaticS.h"
#include "game/core/save/LoadSaveClass.h"
#include "game/core/localisation/Translate.h"
#include "game/pets/Capabilities.h"
#include "game/pets/Pets.h"

namespace duskwell {

namespace {
constexpr int kGoToSchool = 65;
}

void petSchool::Start() {
  auto markers = GetScene().FindObjectsOfType<PointPetSchool>();
  if (!markers.empty()) _PointSchool = markers.front();
  _timer = dw::Time::time;
  Voice();
  StaticS::_Message(TranslateTex::Text(kGoToSchool), 5.0f, "");
}

void petSchool::Update() {
  Pets* pet = _Pet.Get();
  PointPetSchool* school = _PointSchool.Get();
  if (!pet || !school) return;
  const dw::Vec3 trainer = school->GetTransform().Position();
  if (_State == 0 && DistanceTo(trainer) <= kTrainerNear) {
    _State = 1;
    TakePet();
  }
  if (_State == 1) {
    MoveTo(trainer);
    _State = 2;
    Voice();
  } else if (_State == 2) {
    if (DistanceTo(trainer) < kArrived) {
      _State = 3;
      // Teleporting the pet to where it already stands clears its remaining path, so it stays put
      // during the lessons.
      pet->_TeleporteT(pet->GetTransform().Position());
    }
  } else if (_State == 3 && dw::Time::time - _timer > kLessonEvery) {
    // The timer has run since Start, so after a walk longer than kLessonEvery the first lesson
    // comes on the next frame; this reset spaces the later ones.
    _timer = dw::Time::time;
    // The record is shared with StaticS::_Pets, so the gain outlives the pet's object.
    if (pet->_PetClass) pet->_PetClass->_Skill += 1;
    _changeStudy += 1;
    _textStudy("+1");
    pet->_SetAnimation("Jump");
    if (_changeStudy >= kLessons) {
      // A finished series is kept even if the game ends before the next save point.
      LoadSaveClass::_SaveData();
      pet->_SetAnimation("Idle_A");
      Finish();
      Voice();
    }
  }
}

void petSchool::_textStudy(const std::string& text) {
  Pets* pet = _Pet.Get();
  if (!pet) return;
  dw::SceneObject* label = PlaceFromPool(GetScene(), "UI3D/text3Ddamage", pet->GetTransform().Position());
  if (!label) return;
  for (dw::Text3D* t : label->GetComponentsInChildren<dw::Text3D>()) {
    t->SetText(text);
    t->color = dw::Color{0, 1, 0, 1};
  }
}

}  // namespace duskwell

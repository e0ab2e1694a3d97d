/*
 * Runs the pet window and the hint window about enemies. Creating the pet window pauses the game,
 * sets `instance` and fills the texts without a pet; Open then links the pet and fills them again.
 * The ability buttons go through Choose, which attaches the ability and closes the window, or
 * shows a message and leaves it open. The pause is lifted in _Close and not in OnDestroy, so both
 * windows have to be closed through _Close.
 */
#include "game/pets/CanvasPetControll.h"

#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/pets/Capabilities.h"
#include "game/pets/Pets.h"
#include "game/player/OpenWindows.h"

namespace duskwell {

namespace {

constexpr int kExperience = 56, kAge = 57, kTreasure = 58, kItems = 59, kNeeded = 60, kNotEnough = 63,
              kEnemies = 69, kSchool = 81;

void SetText(const dw::Handle<dw::Text>& t, const std::string& value) {
  if (dw::Text* text = t.Get()) text->SetText(value);
}

std::string Needed(int skill) { return TranslateTex::Text(kNeeded) + " " + std::to_string(skill); }

void PlayClick(const dw::Component& at) { PrefabS::LoadAsync("Sounds/Standart/click", at.GetTransform().Position()); }

void FreeCursor() {
  dw::Input::SetCursorLocked(false);
  dw::Input::SetCursorVisible(true);
}

}  // namespace

void CanvasPetControll::OnCreate() {
  StaticS::_GamePause = true;
  instance = this;
  OpenWindows::Opened(*this);
  FillTexts();
}

void CanvasPetControll::Open(Pets& pet) {
  _Pet = &pet;
  // A pet without an icon leaves the template's picture in place.
  if (dw::Image* ico = _Ico.Get(); ico && pet._Ico) ico->SetSprite(pet._Ico);
  FillTexts();
}

void CanvasPetControll::FillTexts() {
  // The record is null before Open, and also until the pet's Start has fetched it; the numbers
  // then read 0.
  const PetClass* record = _Pet ? _Pet->_PetClass.get() : nullptr;
  SetText(_TextSkill, TranslateTex::Text(kExperience) + ": " + std::to_string(record ? record->_Skill : 0));
  SetText(_TextAge, TranslateTex::Text(kAge) + ": " + std::to_string(record ? record->_Age : 0));
  SetText(_TextSchool, TranslateTex::Text(kSchool));
  SetText(_TextSchoolSkill, Needed(0));
  SetText(_TextIskatKlad, TranslateTex::Text(kTreasure));
  SetText(_TextIskatKladSkill, Needed(kTreasureSkill));
  SetText(_TextIskatPredmeti, TranslateTex::Text(kItems));
  SetText(_TextIskatPredmetiSkill, Needed(kSearchSkill));
  SetText(_TextSearchEnemy, TranslateTex::Text(kEnemies));
  SetText(_TextSearchEnemySkill, Needed(kSearchSkill));
}

void CanvasPetControll::Update() {
  FreeCursor();
  if (OpenWindows::CloseKeyUp(*this, "")) _Close();
}

void CanvasPetControll::OnDestroy() {
  OpenWindows::Closed(*this);
  // Cleared only while it still points here, so a window destroyed late does not wipe the entry of
  // a newer one.
  if (instance.Get() == this) instance.Reset();
}

// Checks the pet's experience and swaps its ability for a new T. The limit itself passes: with
// `needed` 20, experience 20 is accepted and 19 gets the message. Nothing is deducted here.
template <class T>
void CanvasPetControll::Choose(int needed) {
  Pets* pet = _Pet.Get();
  if (!pet || !pet->_PetClass || pet->_PetClass->_Skill < needed) {
    StaticS::_Message(TranslateTex::Text(kNotEnough), 2.0f, "");
  } else {
    // The old ability's OnDestroy clears the pet's link only if the link is still its own, so the
    // one set below survives a late destruction.
    if (Capabilities* old = pet->_Capabilitie.Get()) old->Cancel();
    auto* ability = pet->Object().AddComponent<T>();
    // The ability reaches its pet only through this handle; without it TakePet, MoveTo and Voice
    // do nothing.
    ability->_Pet = pet;
    pet->_Capabilitie = ability;
    _Close();
  }
  // Runs for both outcomes, after _Close on success, and still reads this window's transform. It
  // therefore depends on Destroy not freeing the object on the spot.
  _SoundClick();
}

// A limit of 0 still refuses a pet that has no record.
void CanvasPetControll::_CapabilitiesSchool() { Choose<petSchool>(0); }
void CanvasPetControll::_CapabilitiesTreasureHunt() { Choose<treasureHunt>(kTreasureSkill); }
void CanvasPetControll::_CapabilitiesFindObjects() { Choose<findObjects>(kSearchSkill); }
void CanvasPetControll::_CapabilitiesSearchEnemy() { Choose<SearchEnemy>(kSearchSkill); }

void CanvasPetControll::_Close() {
  StaticS::_GamePause = false;
  Object().SetActive(false);
  GetScene().Destroy(&Object());
}

void CanvasPetControll::_SoundClick() { PlayClick(*this); }

void CanvasInfoHelpPetsEnemy::OnCreate() { OpenWindows::Opened(*this); }
void CanvasInfoHelpPetsEnemy::OnDestroy() { OpenWindows::Closed(*this); }

void CanvasInfoHelpPetsEnemy::Update() {
  FreeCursor();
  // Set again each frame, so the pause holds even when a closing pet window clears the flag.
  StaticS::_GamePause = true;
  if (OpenWindows::CloseKeyUp(*this, "")) _Close();
}

void CanvasInfoHelpPetsEnemy::_Close() {
  StaticS::_GamePause = false;
  Object().SetActive(false);
  GetScene().Destroy(&Object());
  PlayClick(*this);
}

}  // namespace duskwell

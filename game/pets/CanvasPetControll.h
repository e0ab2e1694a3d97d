#pragma once
// The pet window: the pet's picture, experience and age, and the four ability buttons. While it
// is open the game is paused and the pet cannot open a second one.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Image;
class Text;
}  // namespace dw

namespace duskwell {

class Pets;

class CanvasPetControll : public dw::Component {
 public:
  static constexpr const char* kTemplate = "Engine/UI/CanvasPetControll";
  static constexpr int kTreasureSkill = 10;
  static constexpr int kSearchSkill = 20;

  static inline dw::Handle<CanvasPetControll> instance;

  dw::Handle<dw::Image> _Ico;
  dw::Handle<dw::Text> _TextSkill, _TextAge;
  dw::Handle<dw::Text> _TextSchool, _TextSchoolSkill;
  dw::Handle<dw::Text> _TextIskatKlad, _TextIskatKladSkill;
  dw::Handle<dw::Text> _TextIskatPredmeti, _TextIskatPredmetiSkill;
  dw::Handle<dw::Text> _TextSearchEnemy, _TextSearchEnemySkill;
  dw::Handle<Pets> _Pet;

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

  // Set by the pet right after the window is made: picture and texts.
  void Open(Pets& pet);

  void _CapabilitiesSchool();
  void _CapabilitiesTreasureHunt();
  void _CapabilitiesFindObjects();
  void _CapabilitiesSearchEnemy();
  void _Close();
  void _SoundClick();

 private:
  void FillTexts();
  // Adds ability T to the pet when its experience reaches `needed`.
  template <class T>
  void Choose(int needed);
};

// Hint window brought up by the first enemy a pet's scan meets.
class CanvasInfoHelpPetsEnemy : public dw::Component {
 public:
  static constexpr const char* kTemplate = "Engine/UI/CanvasInfoHelpPetsEnemy";
  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;
  void _Close();
};

}  // namespace duskwell

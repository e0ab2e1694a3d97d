#pragma once
// The three pet kinds. They share one behaviour (ageing by the minute, care values from the
// third minute in a scene) and differ in name and voice.
#include <string>

#include "game/pets/Pets.h"

namespace duskwell {

class AgingPet : public Pets {
 public:
  static constexpr float kMinute = 60.0f;  // [s]
  static constexpr float kCareAfter = 3.0f;  // [minutes in this scene]
  static constexpr int kCareMax = 10;

  [[nodiscard]] float SecondsTowardsMinute() const { return _Age; }
  [[nodiscard]] float MinutesInScene() const { return _TimeWashEatHappy; }

 protected:
  void KindUpdate() override;

 private:
  float _Age = 0;               // seconds towards the next minute of the record's age
  float _TimeWashEatHappy = 0;  // minutes since the pet appeared in this scene
};

class Cat1 : public AgingPet {
 protected:
  [[nodiscard]] std::string KindName() const override { return "Cat1"; }
  [[nodiscard]] std::string VoicePath() const override { return "Sounds/Standart/Pets/cat"; }
};
class Dog1 : public AgingPet {
 protected:
  [[nodiscard]] std::string KindName() const override { return "Dog1"; }
  [[nodiscard]] std::string VoicePath() const override { return "Sounds/Standart/Pets/dog"; }
};
class ArcticFox1 : public AgingPet {
 protected:
  [[nodiscard]] std::string KindName() const override { return "ArcticFox1"; }
  [[nodiscard]] std::string VoicePath() const override { return "Sounds/Standart/Pets/fox"; }
};

}  // namespace duskwell

#pragma once
// Pet abilities: each takes the pet's movement, does its work once and removes itself, which
// hands the pet back to following. Experience is checked by the window and spent on success.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
}

namespace duskwell {

class Objects;
class Pets;

// Marks where the school's trainer stands.
class PointPetSchool : public dw::Component {};
// Marks a buried treasure.
class PointRiches : public dw::Component {};

class Capabilities : public dw::Component {
 public:
  dw::Handle<Pets> _Pet;

  void OnDestroy() override;
  // Ends the ability without its cost (replaced by another one).
  void Cancel();

 protected:
  [[nodiscard]] float DistanceTo(const dw::Vec3& point) const;
  // The pet is in the ability's hands from now on.
  void TakePet();
  void Finish();
  void SpendSkill(int amount);
  void MoveTo(const dw::Vec3& point);
  void Voice();
  // The sign over a found thing; it moves with the thing when `follow` is given.
  void PlaceSign(const dw::Vec3& at, dw::SceneObject* follow);
};

class petSchool : public Capabilities {
 public:
  static constexpr float kTrainerNear = 5.0f, kArrived = 2.0f, kLessonEvery = 2.0f;
  static constexpr int kLessons = 10;

  dw::Handle<PointPetSchool> _PointSchool;
  int _State = 0;
  float _timer = 0;
  int _changeStudy = 0;

  void Start() override;
  void Update() override;
  void _textStudy(const std::string& text);
};

class treasureHunt : public Capabilities {
 public:
  static constexpr float kSetOutWithin = 25.0f, kDigBelow = 1.3f;
  static constexpr int kCost = 10, kCoins = 11;

  std::vector<dw::Handle<PointRiches>> _PointRiches;
  dw::Handle<PointRiches> _PointRiche;
  int _State = 0;

  void Start() override;
  void Update() override;

 private:
  void Dig();
};

class findObjects : public Capabilities {
 public:
  static constexpr float kCandidateWithin = 30.0f;
  static constexpr int kCost = 20;

  std::vector<dw::Handle<Objects>> _Objects;
  int _index = 0;
  int _State = 0;
  dw::Handle<Objects> _ObjectGo;

  void Start() override;
  void Update() override;
};

class SearchEnemy : public Capabilities {
 public:
  static constexpr float kCandidateWithin = 30.0f, kReached = 2.0f, kRefillEvery = 2.0f, kHit = 2.0f;
  static constexpr int kCost = 20;

  std::vector<dw::Handle<dw::SceneObject>> _Enemys;
  int _index = 0;
  int _State = 0;
  dw::Handle<dw::SceneObject> _ObjectGo;
  float _timeResearch = 0;

  void Start() override;
  void Update() override;
  void _ResearchEnemys();

 private:
  void FillEnemies();
};

}  // namespace duskwell

#pragma once
// Base of every pet: follows the player over the navmesh, warns of enemies near the player with
// its voice and a skull sign, and opens the pet window when tapped. What outlives the pet's
// object is its record in StaticS::_Pets, shared through _PetClass.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/navigation/navmesh.h"
#include "engine/object/handle.h"
#include "engine/object/sequence.h"
#include "game/core/records.h"
#include "game/player/interactableObject.h"

namespace dw {
class Animator;
class NavMeshAgent;
class Scene;
class SceneObject;
struct Sprite;
}  // namespace dw

namespace duskwell {

class Capabilities;

// One copy of a pooled template at the point, unrotated; none when the template is missing.
dw::SceneObject* PlaceFromPool(dw::Scene& scene, const std::string& path, const dw::Vec3& at);

class Pets : public interactableObject {
 public:
  static inline dw::Handle<Pets> instance;        // the pet now in the scene
  static inline float _distanceToEnemy = 8.0f;    // [m] around the player
  static constexpr float kFollowBeyond = 4.0f;    // [m] idle pet starts to follow farther than this
  static constexpr float kStopWithin = 2.0f;      // [m] following pet stops nearer than this
  static constexpr float kWarningSpacing = 3.0f;  // [s] between two enemy warnings
  static constexpr float kSkullLift = 1.5f;       // [m] above the pet
  static constexpr float kSkullLifetime = 3.0f;   // [s]

  dw::Handle<dw::NavMeshAgent> _NavMeshAgent;
  dw::Handle<dw::SceneObject> _Model;  // child carrying the animator
  int _State = 0;                      // 0 idle, 1 following, 2 driven by an ability
  std::shared_ptr<const dw::Sprite> _Ico;
  std::string AnimT2;
  dw::Vec3 _PointGo{0, 0, 0};
  dw::NavMeshPath navMeshPath;
  bool _ControllBot = false;
  dw::Handle<dw::Animator> _Animator;
  float _Size = 1;
  std::shared_ptr<PetClass> _PetClass;  // shared with StaticS::_Pets
  dw::Handle<Capabilities> _Capabilitie;
  bool _manualDestroy = false;
  std::string _pathSoundPet;
  bool _HelpMessageEnemy = false;
  int _valueLifes = 0;
  float _ValueSpeed = 3.5f;

  void _Action() override;
  // True only for a complete navmesh path from the pet to the point.
  virtual bool _CheckPath(const dw::Vec3& position);
  // Stands the pet at the point with no path left; the next destination moves it again.
  virtual void _TeleporteT(const dw::Vec3& position);
  virtual void _SetAnimation(const std::string& state);
  void _Destroy();
  void _VoicePet();
  dw::Sequence _VoiceEnemy();

  // The kind's record, made with zeros the first time the kind appears.
  static std::shared_ptr<PetClass> FindOrAddRecord(const std::string& kind);
  [[nodiscard]] dw::SceneObject* FxSkull() const { return _FxSkull.Get(); }
  [[nodiscard]] float LastEnemyWarning() const { return _TimeVoicePetEnemy; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  // The kind's name ("Cat1", ...) and voice template.
  [[nodiscard]] virtual std::string KindName() const = 0;
  [[nodiscard]] virtual std::string VoicePath() const = 0;
  virtual void KindUpdate() {}

 private:
  void Follow();
  void WarnOfEnemies();
  void PlayVoice();

  dw::Handle<dw::SceneObject> _SoundPet;
  int _IndexSearchEnemys = 0;
  float _TimeVoicePetEnemy = 0;
  dw::Handle<dw::SceneObject> _FxSkull;
};

}  // namespace duskwell

#pragma once
// The murderer: patrols between ClassPoints0 markers with waits, sees the player in a 70 degree
// cone along an unblocked ray, chases while the chase timer runs (and on to the player's
// current position after it), and kills within 3 m: death camera, one life less, then after
// 2 s the life-loss window or, with no lives left, "GameOver".
//
// States: -1 waiting for patrol points, 0 standing, 1 walking to a patrol point, 2 chasing,
// 3 killing.
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "game/characters/Bots.h"
#include "game/core/EventManager.h"

namespace duskwell {

class ClassPoints0;

class BlueMonster : public Bots {
 public:
  static constexpr float kEyeHeight = 1.5f;      // sight ray origin above the murderer's feet [m]
  static constexpr float kTargetHeight = 1.2f;   // aim point above the player's feet [m]
  static constexpr float kSightHalfAngle = 70;   // [degrees]
  static constexpr float kKillDistance = 3;      // origin to origin, full 3D [m]
  static constexpr float kPointReached = 3;      // patrol point counts as reached [m]
  static constexpr float kChaseEnd = 2;          // chase stops this close to the player [m]
  static constexpr float kPointsDelay = 5;       // patrol points are gathered this long after start [s]
  static constexpr float kAfterKill = 2;         // kill to life-loss window or game over [s]

  std::vector<dw::Handle<ClassPoints0>> _pointsGo;
  float _distanceSee = 40;                    // sight ray length [m]
  dw::Handle<dw::SceneObject> _DeadCameraPos; // where the death camera sits and looks
  float _TimePointWait = 2;                   // stand at a patrol point [s]
  float _EnemySeePlayerSetup = 4;             // chase timer reload on each sighting [s]
  dw::Vec3 _spawnPosition{0, 0, 0};
  dw::Vec3 _GoPoint{0, 0, 0};
  dw::Vec3 _DirectionNormalize{0, 0, 0};
  dw::RaycastHit hit;                         // last sight ray; pointers valid this frame only
  float _Angle = 0;                           // facing to sight direction [degrees]
  float _EnemySeePlayer = 0;                  // chase timer [s]; positive while hunting
  dw::Handle<dw::SceneObject> _CameraDead;
  float _TimePointWaitLeft = 0;               // count-down of the current wait [s]

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Listener of "CanvasLifeMinus": back to the spawn point, timer cleared, standing.
  void _CanvasLifeMinusVoid(const EventData& data);

  dw::Sequence _LoadPoints();
  dw::Sequence _SetState0();
  dw::Sequence _LoadSceneWin(std::string sceneName);

 private:
  void Behave();
  // Traces each chase with its length ("murderer chase over after 12.3 s").
  void NoteChase(const char* why);
  float _chaseSince = -1;  // game time the chase began; negative when not chasing

  void UpdateSightGeometry(const dw::Vec3& playerPosition);
  bool SeesPlayer();
  void ChaseStep(const dw::Vec3& playerPosition);
  void StandStep();
  void WalkStep();
  void KillingStep();
  void Kill();
  void StandHere();  // destination = own position
};

}  // namespace duskwell

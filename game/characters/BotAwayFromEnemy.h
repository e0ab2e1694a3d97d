#pragma once
// A guest who keeps away from the player: rests at a save point, runs to the far run point
// most nearly ahead of the player's view when the player comes close, and walks back to its
// nearest save point once it is nearer to it than the player is.
//
// States: 0 choose a run point, 1 start running, 2 running, 3 resting at the run point,
// 4 walking to the save point, 5 resting there, 9999 nothing reachable (retry in 0.5 s).
#include <vector>

#include "game/characters/Bots.h"

namespace duskwell {

class BotAwayFromEnemy : public Bots {
 public:
  static constexpr float kActivateDelay = 0.5f;   // [s]
  static constexpr float kRetryDelay = 0.5f;      // [s]
  static constexpr float kArrived = 1.5f;         // [m]
  static constexpr float kRunAgain = 20;          // player this close ends a rest at a run point [m]
  static constexpr float kDisturbSave = 8;        // player this close ends a rest at a save point [m]
  static constexpr float kSameFloor = 2;          // height difference that still counts as near [m]
  static constexpr float kSaveOnMesh = 1;         // save points are projected this far at most [m]
  static constexpr int kNoRunPoint = 9999;

  dw::Handle<dw::SceneObject> player;
  std::vector<dw::Vec3> runPointsList;
  std::vector<dw::Vec3> savePointsList;
  float minRunDistance = 40;
  std::vector<dw::Vec3> reachableRunPointsList;
  bool _Activate = false;
  dw::Vec3 nearestSavePoint{0, 0, 0};
  int _StatePauseBot = 0;

  void Start() override;
  void Update() override;
  void ChooseRunPoint();
  dw::Sequence _ActivateBot();
  dw::Sequence _RestartSearch();

 private:
  void SetDestination(const dw::Vec3& p);
  void ClearPath();
};

// Nearest point to `from` (ties keep the earlier); zero for an empty list.
dw::Vec3 NearestPoint(const std::vector<dw::Vec3>& points, const dw::Vec3& from);

}  // namespace duskwell

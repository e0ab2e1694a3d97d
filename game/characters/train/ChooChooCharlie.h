#pragma once
// The train monster: picks a wagon, runs at it and takes a life on reaching it, breaks off to
// the marker nearest to it after each fifth of its hit points lost, and comes back next to the
// player (which pays the player) with the damage of the retreat undone. Beaten only when its
// hit points reach zero while it retreats.
//
// States: 0 choosing a wagon, 1 attacking _Bot, 2 retreating to _PointGo.
#include <algorithm>
#include <string>
#include <vector>

#include "game/characters/Bots.h"

namespace duskwell {

class ClassPoints0;

class ChooChooCharlie : public Bots {
 public:
  static constexpr float kStartDelay = 4;        // nothing happens before [s]
  static constexpr float kGiveUpDistance = 150;  // farther from the player forces a retreat [m]
  static constexpr float kReachWagon = 10;       // attack lands within [m]
  static constexpr float kReachPoint = 7;        // retreat point counts as reached within [m]
  static constexpr float kRunSpeed = 20;         // retreat start, and towards a wagon beyond kFarWagon [m/s]
  static constexpr float kSprintSpeed = 30;      // retreat, and towards a wagon beyond kVeryFarWagon [m/s]
  static constexpr float kFarWagon = 30;         // [m]
  static constexpr float kVeryFarWagon = 40;     // [m]
  static constexpr float kMaxSpeed = 12;         // level scaling stops here [m/s]
  static constexpr int kRetreatPay = 2;          // coins for each return

  float _DistanseToPlayer = 0;
  int _StateLoadEndScene = 0;  // 1 once the win was requested
  int _LifesSave = 0;          // hit points at the last retreat
  int _LifesMax = 0;           // hit points at start-up
  std::vector<dw::Handle<ClassPoints0>> _pointsGo;
  std::vector<dw::Handle<dw::SceneObject>> _Vagons;
  bool _StartGame = false;
  dw::Handle<dw::SceneObject> _Bot;  // the wagon under attack
  float _timerState0 = 0;            // reference time of the first wait; never moved
  float _timerWaitState0 = 0;        // derived from the player's level [s]

  void Start() override;
  void Update() override;

  // Level scaling, kept apart so it can be checked for any level.
  void ScaleForLevel(int level);
  // Hit points that make up one retreat: a fifth of the maximum, truncated, but at least one, or
  // a weak monster would retreat, arrive and pay out again on every frame.
  [[nodiscard]] int WoundStep() const { return std::max(_LifesMax * 20 / 100, 1); }
  // Agent speed towards a wagon this far away.
  [[nodiscard]] float AttackSpeed(float wagonDistance) const;

  [[nodiscard]] dw::Vec3 _GetNearPoint() const;
  [[nodiscard]] dw::Vec3 _GetNearPointFPSController() const;
  dw::SceneObject* _GetBotRandom();
  dw::Sequence _StartGameVoid();
  dw::Sequence _LoadScene(std::string sceneName);

 private:
  [[nodiscard]] dw::Vec3 NearestPointTo(const dw::Vec3& from) const;
  void Retreat();
  void SetSpeed(float speed);
  void SetDestination(const dw::Vec3& point);
  void AttackStep();
  void RetreatingStep();
};

}  // namespace duskwell

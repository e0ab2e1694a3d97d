#pragma once
// The bot's state between frames (private to the autoplay library).
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/shooting_range.h"
#include "app/autoplay/train_ride.h"
#include "engine/core/math.h"
#include "engine/navigation/navmesh.h"

namespace dw {
class Scene;
}  // namespace dw

namespace duskwell {

class FPSController;

class AutoplayBot {
 public:
  explicit AutoplayBot(AutoplayOptions options) : options_(options) {}
  void Frame(dw::FrameLoop& loop);

  [[nodiscard]] bool Finished() const { return finished_; }
  [[nodiscard]] const AutoplayResult& Report() const { return report_; }

 private:
  friend class ShootingRange;
  friend class GunHand;
  friend class TrainRide;
  // One pointer press at a time: move there, press, release on the following frames.
  void Press(dw::Vec2 at);
  bool FeedPress();  // true while a press is under way
  void HoldForward(bool on);
  void ReleaseAll();

  void Lobby(dw::Scene& scene);
  void ChooseMode(dw::Scene& scene);
  void Level(dw::Scene& scene);
  void Result(dw::Scene& scene);
  void BackAtMain(dw::FrameLoop& loop);
  bool CloseWindows(dw::Scene& scene);
  bool OfferWindows(dw::Scene& scene);
  bool HouseAd(dw::Scene& scene);
  void AskHint(dw::Scene& scene);

  std::optional<dw::Vec3> NightTarget(dw::Scene& scene, const dw::Vec3& me);
  dw::Vec3 RouteTo(dw::Scene& scene, const dw::Vec3& goal, const dw::Vec3& me, std::optional<dw::Vec3> murderer);
  void WalkTo(dw::Scene& scene, FPSController& player, const dw::Vec3& target);
  void Unstick(const dw::Vec3& me);
  std::string FreerSide(const dw::Vec3& me);

  AutoplayOptions options_;
  AutoplayResult report_;
  bool finished_ = false;
  std::string scene_;
  float sceneStart_ = 0;
  float nextAction_ = 0;   // no UI press before this game time
  int uiStep_ = 0;
  static constexpr int kMaxWatches = 3;  // rewarded videos the bot sits through in one run
  int needWatched_ = 0;
  int watches_ = 0;
  bool hintAsked_ = false;

  // Press in flight.
  int pressStage_ = 0;
  dw::Vec2 pressAt_{0, 0};
  dw::Vec2 pointer_{0, 0};

  // Walking.
  bool forward_ = false;
  dw::NavMeshPath path_;
  dw::Vec3 pathTarget_{1e9f, 0, 0};
  float nextPath_ = 0;
  float degreesPerPixel_ = 3;
  float lastYaw_ = 0;
  float lastMouseX_ = 0;
  dw::Vec3 stuckFrom_{0, 0, 0};
  float stuckCheck_ = 0;
  float wiggleUntil_ = 0;
  float wiggleYaw_ = 0;
  std::string sidestep_;  // strafe key held while getting free, "" for none
  int sidesteps_ = 0;
  float fleeUntil_ = 0;
  dw::Vec3 fleeTo_{0, 0, 0};
  float nightStart_ = -1;
  float nextReport_ = 0;
  int routeStage_ = 0;  // 0 to the main stairs, 1 to the service stairs, 2 to the goal
  int routeFloor_ = 1;
  float nextRouteCheck_ = 0;
  dw::Vec3 murdererForward_{0, 0, 1};
  // The hotel's stair landings (the level's layout).
  static constexpr int kFloors = 4;
  static constexpr float kFloorHeight = 3.6f;
  static constexpr float kMainStairsX = -1.15f;
  static constexpr float kServiceStairsX = 21.15f;
  static constexpr dw::Vec3 kLobbyHide[2] = {{12.0f, 0, -4.5f}, {12.0f, 0, 4.5f}};  // far lobby corners
  ShootingRange range_;
  TrainRide ride_;
  bool wasPaused_ = false;
  bool lifeWindowOpen_ = false;
};

}  // namespace duskwell

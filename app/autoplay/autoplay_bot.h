#pragma once
// The bot's state between frames (private to the autoplay library).
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/pet_outing.h"
#include "app/autoplay/shooting_range.h"
#include "app/autoplay/train_ride.h"
#include "engine/core/math.h"
#include "engine/navigation/navmesh.h"

namespace dw {
class Scene;
class SceneObject;
}  // namespace dw

namespace duskwell {

class Dialogs;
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
  friend class PetOuting;
  friend class TrainRide;
  // One pointer press at a time: move there, press, release on the following frames.
  void Press(dw::Vec2 at);
  bool FeedPress();  // true while a press is under way
  void HoldForward(bool on);
  void ReleaseAll();
  // Holds the look button while the pointer is free, so mouse motion still turns the view.
  void HoldLookButton();

  // Before the hotel (frontend_steps.cpp).
  bool PressFirst(dw::Scene& scene, std::initializer_list<const char*> operations);
  void Consent(dw::Scene& scene);
  void MainMenu(dw::Scene& scene);
  bool VisitShop(dw::Scene& scene);  // true while the menu's skin shop visit runs (shop_visit.cpp)
  void Lobby(dw::Scene& scene);
  void ChooseMode(dw::Scene& scene);
  void Level(dw::Scene& scene);
  void Result(dw::Scene& scene);
  void BackAtMain(dw::FrameLoop& loop);
  bool CloseWindows(dw::Scene& scene);
  bool OfferWindows(dw::Scene& scene);
  bool HouseAd(dw::Scene& scene);
  void AskHint(dw::Scene& scene);

  // The day's staged dialogues (day_talks.cpp): the next one to walk into, none when all are had.
  std::optional<dw::Vec3> DayTalkTarget(dw::Scene& scene, const dw::Vec3& me);
  const Dialogs* talk_ = nullptr;
  std::vector<const Dialogs*> talked_;
  float talkSince_ = 0;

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
  int shopStep_ = 0;  // 0 not yet, 1 shop open, 2 done (once per run)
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
  float degreesPerPixel_ = 0.3f;
  float lastYaw_ = 0;
  float lastMouseX_ = 0;
  bool lookHeld_ = false;  // the look button held for a free pointer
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
  PetOuting pet_;
  TrainRide ride_;
  bool wasPaused_ = false;
  bool lifeWindowOpen_ = false;

  // The night's way out (night_way.cpp): fetch the key, tool or boards, take a tool into the
  // hand through the backpack window, clear the block, climb the ramp.
  enum class WayStep { Look, Fetch, Hold, Clear, Over, Free };
  std::optional<dw::Vec3> WayTarget(dw::Scene& scene, const dw::Vec3& me);
  bool UseBackpack(dw::Scene& scene);
  bool OpenDoorAhead(dw::Scene& scene, FPSController& player);
  void AimAndPress(dw::Scene& scene, FPSController& player);
  void WalkStraight(FPSController& player, const dw::Vec3& target);
  WayStep way_ = WayStep::Look;
  std::string need_;           // the kind the night's block wants
  float nextPress_ = 0;
  int bagStep_ = 0;
  std::string release_;        // key pressed last frame, let go this frame
  std::optional<dw::Vec3> aim_;               // look here and press E instead of walking
  const dw::SceneObject* aimTarget_ = nullptr;
  std::optional<dw::Vec3> straight_;          // walk here without the navmesh (over the ramp)
  size_t overStage_ = 0;
};

}  // namespace duskwell

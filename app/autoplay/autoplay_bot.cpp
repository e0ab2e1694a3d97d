#include "app/autoplay/autoplay_bot.h"
#include "engine/input/actions.h"
#include "game/core/GameActions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "app/autoplay/enemy_sense.h"
#include "app/autoplay/steering.h"
#include "app/autoplay/ui_targets.h"
#include "engine/ads/house_ad.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/physics/physics.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/dropdown.h"
#include "game/ads/ADSOsko.h"
#include "game/ads/CanvasReward.h"
#include "game/ui/messages/GiftWindows.h"
#include "game/ui/hud/Podskazka.h"
#include "game/characters/BlueMonster.h"
#include "game/characters/ClassPoints.h"
#include "game/characters/dialogs/Dialogs.h"
#include "game/core/StaticS.h"
#include "game/flow/TaskTriggerClass.h"
#include "game/flow/hotel/HotelZones.h"
#include "game/flow/hotel/SelectMurder.h"
#include "game/items/coin.h"
#include "game/player/FPSController.h"

namespace duskwell {
namespace {

using autoplay::FindButton;
using autoplay::ScreenCentre;

constexpr float kUiPause = 0.6f;         // between presses, like a person reading the screen [s]
constexpr float kCornerReach = 0.45f;    // a path corner counts as reached [m]
constexpr float kRepathSeconds = 0.4f;
constexpr float kCoinSight = 9;          // coins farther than this are left [m]
constexpr float kCoinHuntSeconds = 30;   // then only the way out counts [s]
constexpr float kThreatDistance = 9;     // a murderer this close and in sight is run from [m]
constexpr float kHuntDistance = 14;      // a hunting murderer this close is still run from [m]
constexpr float kHunterNear = 10;        // ... when in sight, or out of sight but this close [m]
constexpr float kEye = 1.5f;             // the player's eye above the feet [m]
constexpr float kPassBy = 4;            // a flight never passes the murderer closer than this [m]
constexpr float kCoinsAppear = 2.5f;     // night start to scattered coins, with a margin [s]
constexpr float kHunterDistance = 12;    // a hunting zombie or officer this close ends the coin hunt [m]
constexpr float kLetItCome = 5;          // told to die, the bot waits for a hunter this close [m]
constexpr float kStraightAt = 2.5f;      // an unreachable target this close is walked at directly [m]
constexpr float kWakeFrom = 4;           // told to die, the bot wakes a spawner from this far off [m]

float Now() { return dw::Time::time; }

// Nothing but walls between the player's eye and a point.
bool InSight(dw::Scene& scene, const dw::Vec3& eye, const dw::Vec3& point, const dw::SceneObject* target) {
  const dw::Vec3 d = point - eye;
  const float length = glm::length(d);
  if (length < 1e-3f) return true;
  dw::RaycastHit hit;
  if (!dw::Physics::Raycast(scene, eye, d, length, hit)) return true;
  if (!target || !hit.object) return false;
  for (const dw::Transform* t = &hit.object->GetTransform(); t; t = t->Parent())
    if (&t->Object() == target) return true;
  return false;
}

}  // namespace

std::string FormatAutoplaySummary(const AutoplayResult& r) {
  std::string line = fmt::format("autoplay: result={} level={} money={} stars={}:{} seconds={:.1f}", r.result, r.level,
                                 r.money, r.task, r.stars, r.seconds);
  if (!r.used.empty()) line += " used=" + r.used;
  if (!r.pet.empty()) line += " pet=" + r.pet;
  return line;
}

void AutoplayBot::Press(dw::Vec2 at) {
  pressAt_ = at;
  pressStage_ = 1;
  nextAction_ = Now() + kUiPause;
}

bool AutoplayBot::FeedPress() {
  switch (pressStage_) {
    case 1:
      dw::Input::FeedMouseMove(pressAt_, pressAt_ - pointer_);
      pointer_ = pressAt_;
      pressStage_ = 2;
      return true;
    case 2:
      dw::Input::FeedMouseButton(0, true);
      pressStage_ = 3;
      return true;
    case 3:
      dw::Input::FeedMouseButton(0, false);
      pressStage_ = 0;
      return true;
    default:
      return false;
  }
}

void AutoplayBot::HoldForward(bool on) {
  if (on == forward_) return;
  dw::Actions::Feed(actions::kMoveForward, on);
  forward_ = on;
}

void AutoplayBot::HoldLookButton() {
  // Under a free pointer (the lobby's list) the view turns only with the look button held.
  const bool hold = !dw::Input::CursorLocked();
  if (hold != lookHeld_) dw::Input::FeedMouseButton(FPSController::kLookButton, hold);
  lookHeld_ = hold;
}

void AutoplayBot::ReleaseAll() {
  HoldForward(false);
  if (!sidestep_.empty()) dw::Actions::Feed(sidestep_, false);
  sidestep_.clear();
  if (lookHeld_) dw::Input::FeedMouseButton(FPSController::kLookButton, false);
  lookHeld_ = false;
  path_.Clear();
  pathTarget_ = dw::Vec3(1e9f, 0, 0);
}

void AutoplayBot::Frame(dw::FrameLoop& loop) {
  if (finished_) return;
  dw::Scene* scene = loop.ActiveScene();
  if (!scene) return;
  if (scene->Name() != scene_) {
    ReleaseAll();
    scene_ = scene->Name();
    sceneStart_ = Now();
    nextAction_ = Now() + 1.0f;
    uiStep_ = 0;
    pressStage_ = 0;
    talk_ = nullptr;
    talked_.clear();
    dw::Trace::Line("autoplay", "scene " + scene_);
  }
  if (Now() > options_.giveUpSeconds) {
    std::printf("autoplay: gave up after %.0f seconds in %s\n", Now(), scene_.c_str());
    std::fflush(stdout);
    finished_ = true;
    loop.RequestQuit();
    return;
  }
  if (!release_.empty()) {
    dw::Actions::Feed(release_, false);
    release_.clear();
  }
  if (FeedPress() || HouseAd(*scene)) return;
  if (scene_ == "Lobby") Lobby(*scene);
  else if (scene_ == "GameMode") ChooseMode(*scene);
  else if (scene_ == "Game") Level(*scene);
  else if (scene_ == "Train") ride_.Frame(*this, *scene);
  else if (scene_ == "Win" || scene_ == "GameOver") Result(*scene);
  else if (scene_ == "Main" && !report_.result.empty()) BackAtMain(loop);
  else if (scene_ == "Main") MainMenu(*scene);
  else if (scene_ == "Policy") Consent(*scene);
}

void AutoplayBot::Lobby(dw::Scene& scene) {
  if (pet_.Frame(*this, scene)) return;
  if (options_.pet) report_.pet = pet_.Summary();
  if (range_.Frame(*this, scene)) return;
  if (Now() < nextAction_ || uiStep_ > 0) return;
  SelectMurderItem* best = nullptr;
  for (SelectMurderItem* item : scene.FindObjectsOfType<SelectMurderItem>()) {
    const dw::SceneObject* lock = item->_lockImage.Get();
    if (!item->Started() || (lock && lock->ActiveInHierarchy())) continue;
    if (!best || item->_NumberTask > best->_NumberTask) best = item;
  }
  if (!best) return;
  if (auto at = ScreenCentre(best->Object())) {
    dw::Trace::Line("autoplay", fmt::format("choose murderer {}", best->_NumberTask));
    Press(*at);
    uiStep_ = 1;
  }
}

void AutoplayBot::ChooseMode(dw::Scene& scene) {
  if (Now() < nextAction_) return;
  dw::Dropdown* list = scene.FindObjectOfType<dw::Dropdown>();
  if (!list) return;
  if (uiStep_ == 0 && options_.mode != list->value) {
    if (auto at = ScreenCentre(list->Object())) Press(*at);
    uiStep_ = 1;
    return;
  }
  if (uiStep_ == 1 && options_.mode != list->value) {
    if (dw::SceneObject* open = list->ListObject())
      if (dw::SceneObject* item = autoplay::FindChild(*open, "Item " + std::to_string(options_.mode)))
        if (auto at = ScreenCentre(*item)) Press(*at);
    return;
  }
  if (uiStep_ < 2) {
    if (dw::SceneObject* play = FindButton(scene, "_Play"))
      if (auto at = ScreenCentre(*play)) {
        dw::Trace::Line("autoplay", fmt::format("difficulty {}", list->value));
        Press(*at);
        uiStep_ = 2;
      }
  }
}

// A need window's offer is taken once: watch on the need window, then on the reward window; the
// gift message that follows is closed by its own button (it closes the reward window with it).
bool AutoplayBot::OfferWindows(dw::Scene& scene) {
  if (Now() < nextAction_) return false;
  for (CanvasMessageReward* gift : scene.FindObjectsOfType<CanvasMessageReward>())
    if (dw::SceneObject* close = autoplay::FindChild(gift->Object(), "Close"))
      if (auto at = ScreenCentre(*close)) {
        dw::Trace::Line("autoplay", "press gift _Close");
        Press(*at);
        return true;
      }
  const char* step = nullptr;
  if (!CanvasReward::instance && !needWatched_) step = "_showAds";
  else if (CanvasReward::instance && ADSOsko::RewardNumber != 1 && watches_ < kMaxWatches) step = "_ShowAD";  // not the chest: coins would change the run
  dw::SceneObject* button = step ? FindButton(scene, step) : nullptr;
  if (!button) return false;
  if (auto at = ScreenCentre(*button)) {
    dw::Trace::Line("autoplay", std::string("press ") + step);
    Press(*at);
    (std::string_view(step) == "_showAds" ? needWatched_ : watches_) += 1;
    return true;
  }
  return false;
}

// The hint is asked for once, as soon as it is available.
void AutoplayBot::AskHint(dw::Scene& scene) {
  if (hintAsked_ || Now() < nextAction_) return;
  Podskazka* hint = scene.FindObjectOfType<Podskazka>();
  if (!hint || hint->TimeLeft() > 0) return;
  if (auto at = ScreenCentre(hint->Object())) {
    dw::Trace::Line("autoplay", "press hint");
    Press(*at);
    hintAsked_ = true;
  }
}

// A full-screen house ad covers everything, in any scene: wait for its close button, then press it.
bool AutoplayBot::HouseAd(dw::Scene& scene) {
  for (dw::ads::HouseAdScreen* ad : scene.FindObjectsOfType<dw::ads::HouseAdScreen>()) {
    if (ad->banner) continue;
    dw::SceneObject* close = ad->closeButton.Get();
    if (!close || !close->ActiveInHierarchy() || Now() < nextAction_) return true;
    if (auto at = ScreenCentre(*close)) {
      dw::Trace::Line("autoplay", "press ad close");
      Press(*at);
    }
    return true;
  }
  return false;
}

bool AutoplayBot::CloseWindows(dw::Scene& scene) {
  if (HouseAd(scene) || OfferWindows(scene)) return true;
  for (const char* op : {"_CloseWindow", "_Close"}) {
    dw::SceneObject* button = FindButton(scene, op);
    if (!button || Now() < nextAction_) continue;
    if (auto at = ScreenCentre(*button)) {
      if (std::string_view(op) == "_CloseWindow") ++report_.lifeWindows;
      dw::Trace::Line("autoplay", std::string("press ") + op);
      Press(*at);
      return true;
    }
  }
  return false;
}

std::optional<dw::Vec3> AutoplayBot::NightTarget(dw::Scene& scene, const dw::Vec3& me) {
  const dw::Vec3 eye = me + dw::Vec3(0, kEye, 0);
  BlueMonster* murderer = scene.FindObjectOfType<BlueMonster>();
  if (options_.die) {
    // A dead zone is the surest way to lose a life.
    if (auto zone = autoplay::NearestDeadZone(scene, me)) return *zone;
    // Then into a zombie's or an officer's arms, waking the spawners' first.
    if (autoplay::NearestHunter(scene, me, kLetItCome)) return std::nullopt;  // stand and let it come
    if (auto hunter = autoplay::NearestHunter(scene, me, 1e9f)) return *hunter;
    if (auto spawner = autoplay::NearestSpawner(scene, me)) return *spawner - dw::Vec3(kWakeFrom, 0, 0);
    if (!murderer) return std::nullopt;
    // Stand in its way: it kills only what it sees in front of it.
    const dw::Transform& t = murderer->GetTransform();
    return t.Position() + t.Forward() * 1.5f;
  }
  const dw::Vec3 m = murderer ? murderer->GetTransform().Position() : dw::Vec3(0, -1000, 0);
  // A threat: the murderer close and in sight, or hunting the player not far off (it follows
  // round corners, so losing sight of it is not losing it).
  const bool inSight = murderer && InSight(scene, eye, m + dw::Vec3(0, 1.2f, 0), &murderer->Object());
  // A hunter out of sight and not close is walked on from: it kills only what it sees, and running
  // from it every time it rounds a corner leads it round the hotel for the rest of the night.
  const bool hunting = murderer && murderer->_State == 2 && glm::distance(m, me) < kHuntDistance &&
                       (inSight || glm::distance(m, me) < kHunterNear);
  if (murderer && (hunting || (glm::distance(m, me) < kThreatDistance && inSight))) {
    // Run only from a murderer ahead on the way; one behind is slower than the player.
    const dw::Vec3 ahead = path_.corners.size() > 1 ? autoplay::NextCorner(path_.corners, me, kCornerReach) : m;
    const dw::Vec3 way = ahead - me, toward = m - me;
    const bool inTheWay = glm::dot(dw::Vec2(way.x, way.z), dw::Vec2(toward.x, toward.z)) > 0;
    if (inTheWay && (Now() >= fleeUntil_ || glm::distance(me, fleeTo_) < 1.5f)) {
      // The point farthest from the murderer whose way does not pass it.
      float best = -1e9f;
      dw::NavMeshPath trial;
      for (ClassPoints0* p : scene.FindObjectsOfType<ClassPoints0>()) {
        const dw::Vec3 q = p->GetTransform().Position();
        if (glm::distance(q, me) > 18 || glm::distance(q, me) < 3) continue;
        if (!dw::NavMesh::CalculatePath(scene, me, q, dw::NavMesh::kAllAreas, trial) ||
            trial.status != dw::NavMeshPathStatus::Complete || autoplay::DistanceToPath(trial.corners, m) < kPassBy ||
            autoplay::HunterDistanceToPath(scene, trial.corners) < kPassBy)
          continue;
        const float score = glm::distance(q, m);
        if (score > best) best = score, fleeTo_ = q;
      }
      if (best > -1e9f) fleeUntil_ = Now() + 3.0f;
    }
  }
  if (Now() < fleeUntil_) return fleeTo_;
  if (Now() - nightStart_ < kCoinsAppear) return std::nullopt;  // let the coins fall first
  if (std::optional<dw::Vec3> way = WayTarget(scene, me)) return way;
  if (way_ != WayStep::Free && way_ != WayStep::Look) return std::nullopt;
  // Hunted by a zombie or the police: no coins, straight on the way out.
  const bool hunted = autoplay::NearestHunter(scene, me, kHunterDistance).has_value();
  if (!hunted && Now() - nightStart_ < kCoinHuntSeconds) {
    coin* nearest = nullptr;
    float nearestDistance = kCoinSight;
    for (coin* c : scene.FindObjectsOfType<coin>()) {
      const dw::Vec3 at = c->GetTransform().Position();
      const float d = glm::distance(at, me);
      if (d < nearestDistance && std::fabs(at.y - 1 - me.y) < 1.5f && InSight(scene, eye, at, &c->Object()))
        nearest = c, nearestDistance = d;
    }
    if (nearest) return nearest->GetTransform().Position() - dw::Vec3(0, 1, 0);
  }
  DuskwellZoneWin* win = scene.FindObjectOfType<DuskwellZoneWin>();
  if (!win) return std::nullopt;
  if (murderer) murdererForward_ = murderer->GetTransform().Forward();
  return RouteTo(scene, win->GetTransform().Position(), me, murderer ? std::optional<dw::Vec3>(m) : std::nullopt);
}

// Down here, on the main stairs, or on the first floor coming their way or near them.
static bool MurdererGuardsStairs(const dw::Vec3& m, const dw::Vec3& forward) {
  if (m.y < 1 || m.x < 1) return true;
  return std::fabs(m.y - 3.6f) < 1.8f && (m.x < 10 || forward.x < 0);
}

// The back hall is reached by the stairs: up the main stairs to a floor the murderer is not on,
// along its corridor, down the service stairs.
dw::Vec3 AutoplayBot::RouteTo(dw::Scene& scene, const dw::Vec3& goal, const dw::Vec3& me,
                              std::optional<dw::Vec3> murderer) {
  if (routeStage_ == 0 && Now() >= nextRouteCheck_) {
    // The lowest floor the murderer is not on whose way to the service stairs is open.
    nextRouteCheck_ = Now() + 1.0f;
    dw::NavMeshPath trial;
    for (int floor = 1; floor <= kFloors; ++floor) {
      const float y = kFloorHeight * static_cast<float>(floor);
      if (murderer && std::fabs(murderer->y - y) < 1.8f) continue;
      if (!dw::NavMesh::CalculatePath(scene, me, {kServiceStairsX, y, 0}, dw::NavMesh::kAllAreas, trial) ||
          trial.status != dw::NavMeshPathStatus::Complete)
        continue;
      routeFloor_ = floor;
      break;
    }
  }
  const float y = kFloorHeight * static_cast<float>(routeFloor_);
  const dw::Vec3 waypoints[2] = {{kMainStairsX, y, 0}, {kServiceStairsX, y, 0}};
  while (routeStage_ < 2 && glm::distance(me, waypoints[routeStage_]) < 1.2f) ++routeStage_;
  // Still in the lobby while the murderer is about the main stairs or down here: keep away.
  if (routeStage_ == 0 && me.y < 1 && murderer && MurdererGuardsStairs(*murderer, murdererForward_))
    return glm::distance(me, kLobbyHide[0]) < 1.0f || glm::distance(*murderer, kLobbyHide[1]) < glm::distance(*murderer, kLobbyHide[0])
               ? kLobbyHide[0]
               : kLobbyHide[1];
  return routeStage_ < 2 ? waypoints[routeStage_] : goal;
}

void AutoplayBot::Level(dw::Scene& scene) {
  if (StaticS::_GamePause) {
    if (!wasPaused_) ReleaseAll();
    wasPaused_ = true;
    if (UseBackpack(scene)) return;
    CloseWindows(scene);
    return;
  }
  wasPaused_ = false;
  AskHint(scene);
  FPSController* player = StaticS::_FPSController.Get();
  if (!player || Now() - sceneStart_ < 1.5f || StaticS::_StatePlayer != "normal") {
    ReleaseAll();
    return;
  }
  const dw::Vec3 me = player->GetTransform().Position();
  DuskwellStartGame* start = nullptr;
  for (DuskwellStartGame* s : scene.FindObjectsOfType<DuskwellStartGame>(true)) start = s;
  std::optional<dw::Vec3> target;
  aim_.reset();
  straight_.reset();
  aimTarget_ = nullptr;
  if (start && start->_State == 0) {
    if (Dialogs::_isShowDialog) {  // frozen at the dialogue's spot: watch the lines
      ReleaseAll();
      return;
    }
    target = DayTalkTarget(scene, me);
    if (!target) target = start->GetTransform().Position();
  } else {
    if (nightStart_ < 0) nightStart_ = Now();
    target = NightTarget(scene, me);
  }
  if (aim_) {
    HoldForward(false);
    AimAndPress(scene, *player);
    return;
  }
  if (straight_) {
    WalkStraight(*player, *straight_);
    return;
  }
  if (!target) {
    ReleaseAll();
    return;
  }
  if (OpenDoorAhead(scene, *player)) {
    HoldForward(false);
    AimAndPress(scene, *player);
    return;
  }
  if (Now() >= nextReport_) {
    nextReport_ = Now() + 1;
    std::string seen;
    if (BlueMonster* m = scene.FindObjectOfType<BlueMonster>()) {
      const dw::Vec3 p = m->GetTransform().Position();
      seen = fmt::format(", murderer ({:.1f}, {:.1f}, {:.1f}) state {}", p.x, p.y, p.z, m->_State);
    }
    const dw::Vec3 next = path_.corners.empty() ? *target : autoplay::NextCorner(path_.corners, me, kCornerReach);
    dw::Trace::Line("autoplay", fmt::format("at ({:.1f}, {:.1f}, {:.1f}) to ({:.1f}, {:.1f}, {:.1f}) corners {} next "
                                            "({:.1f}, {:.1f}, {:.1f}) yaw {:.0f} walking {}{}",
                                            me.x, me.y, me.z, target->x, target->y, target->z, path_.corners.size(),
                                            next.x, next.y, next.z, player->bodyRotationX, forward_, seen));
  }
  WalkTo(scene, *player, *target);
}

void AutoplayBot::WalkTo(dw::Scene& scene, FPSController& player, const dw::Vec3& target) {
  const dw::Vec3 me = player.GetTransform().Position();
  if (Now() >= nextPath_ || glm::distance(target, pathTarget_) > 1.0f) {
    dw::NavMesh::CalculatePath(scene, me, target, dw::NavMesh::kAllAreas, path_);
    pathTarget_ = target;
    nextPath_ = Now() + kRepathSeconds;
  }
  dw::Vec3 corner = path_.corners.empty() ? target : autoplay::NextCorner(path_.corners, me, kCornerReach);
  // A target off the navmesh (a dead zone) is walked into once near.
  if (path_.status != dw::NavMeshPathStatus::Complete &&
      glm::length(dw::Vec2(target.x - me.x, target.z - me.z)) < kStraightAt && std::fabs(target.y - me.y) < 1)
    corner = target;
  float yaw = autoplay::YawTowards(me, corner);
  if (Now() < wiggleUntil_) yaw += wiggleYaw_;
  // The look gain is learnt from how far the last push turned the view.
  if (std::fabs(lastMouseX_) > 4) {
    const float turned = autoplay::WrapDegrees(player.bodyRotationX - lastYaw_);
    const float gain = turned / lastMouseX_;
    if (gain > 0.05f && gain < 50) degreesPerPixel_ = 0.7f * degreesPerPixel_ + 0.3f * gain;
  }
  const autoplay::SteerCommand c = autoplay::Steer(player.bodyRotationX, player.camRotationY, yaw, degreesPerPixel_);
  HoldLookButton();
  if (c.mouse != dw::Vec2(0)) dw::Input::FeedMouseMove(pointer_, c.mouse);
  lastMouseX_ = c.mouse.x;
  lastYaw_ = player.bodyRotationX;
  // Stairs put points right above one another: arrival needs the same floor too.
  const bool arrived = glm::length(dw::Vec2(target.x - me.x, target.z - me.z)) < 0.3f && std::fabs(target.y - me.y) < 1;
  HoldForward(c.forward && !arrived);
  Unstick(me);
}

// "d" or "a": the side with more room, by a short look left and right at waist height.
std::string AutoplayBot::FreerSide(const dw::Vec3& me) {
  FPSController* player = StaticS::_FPSController.Get();
  dw::Scene* scene = player ? &player->GetScene() : nullptr;
  if (!scene) return std::string((++sidesteps_ % 2) ? actions::kMoveRight : actions::kMoveLeft);
  const dw::Vec3 right = player->GetTransform().Rotation() * dw::Vec3(1, 0, 0);
  const dw::Vec3 waist = me + dw::Vec3(0, 0.9f, 0);
  auto room = [&](const dw::Vec3& dir) {
    dw::RaycastHit hit;
    return dw::Physics::Raycast(*scene, waist, dir, 1.5f, hit) ? hit.distance : 1.5f;
  };
  const float r = room(right), l = room(-right);
  if (std::fabs(r - l) < 0.05f) return std::string((++sidesteps_ % 2) ? actions::kMoveRight : actions::kMoveLeft);
  return std::string(r > l ? actions::kMoveRight : actions::kMoveLeft);
}

void AutoplayBot::Unstick(const dw::Vec3& me) {
  if (Now() < stuckCheck_) return;
  if (!sidestep_.empty()) {
    dw::Actions::Feed(sidestep_, false);
    sidestep_.clear();
    stuckFrom_ = me;
    stuckCheck_ = Now() + 1.5f;
    return;
  }
  if (forward_ && glm::distance(me, stuckFrom_) < 0.3f) {
    // Caught on an edge: side-step for a moment, turning a little, then walk on.
    sidestep_ = FreerSide(me);
    dw::Actions::Feed(sidestep_, true);
    wiggleYaw_ = dw::Random::Range(-30.0f, 30.0f);
    wiggleUntil_ = Now() + 0.6f;
    stuckCheck_ = Now() + 0.5f;
    return;
  }
  stuckFrom_ = me;
  stuckCheck_ = Now() + 1.5f;
}

void AutoplayBot::Result(dw::Scene& scene) {
  if (report_.result.empty()) {
    report_.result = scene_;
    report_.task = StaticS::_TaskCurrentID;
    if (way_ == WayStep::Free) report_.used = need_;
    dw::Trace::Line("autoplay", "result " + scene_);
  }
  if (Now() < nextAction_) return;
  for (const char* op : {"_ClickOk", "_ExitScene"})
    if (dw::SceneObject* button = FindButton(scene, op))
      if (auto at = ScreenCentre(*button)) {
        Press(*at);
        nextAction_ = Now() + 3;  // the scene change is under way
        return;
      }
}

void AutoplayBot::BackAtMain(dw::FrameLoop& loop) {
  report_.level = StaticS::_LevelPlayer;
  report_.money = StaticS::_Money;
  if (std::shared_ptr<Tasks> task = FindTask(report_.task)) report_.stars = task->_Stars;
  report_.seconds = Now();
  std::printf("%s\n", FormatAutoplaySummary(report_).c_str());
  std::fflush(stdout);
  dw::Trace::Line("autoplay", FormatAutoplaySummary(report_));
  finished_ = true;
  loop.RequestQuit();
}

std::shared_ptr<AutoplayBot> InstallAutoplay(dw::FrameLoop& loop, const AutoplayOptions& options,
                                             std::function<void(dw::FrameLoop&)> alsoEachFrame) {
  auto bot = std::make_shared<AutoplayBot>(options);
  loop.SetBeforeFrame([bot, also = std::move(alsoEachFrame)](dw::FrameLoop& l) {
    if (also) also(l);
    bot->Frame(l);
  });
  return bot;
}

// Giving up stops the bot too, but it is not a finished run: the caller must report a failure.
bool AutoplayFinished(const AutoplayBot& bot) { return bot.Finished() && !bot.Report().result.empty(); }
const AutoplayResult& AutoplayReport(const AutoplayBot& bot) { return bot.Report(); }

}  // namespace duskwell

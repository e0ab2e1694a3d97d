// The bot's way past the night's block: it finds what the block wants (a key, a tool, boards),
// walks to it and picks it up with E, takes a tool into the hand through the backpack window,
// then works the block with E until it is gone, or builds the ramp and climbs over the rubble.
#include <algorithm>
#include "engine/input/actions.h"
#include "game/core/GameActions.h"
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/backpack_steps.h"
#include "app/autoplay/steering.h"
#include "app/autoplay/ui_targets.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/physics/colliders.h"
#include "engine/navigation/navmesh.h"
#include "engine/physics/physics.h"
#include "game/characters/BlueMonster.h"
#include "game/items/BackPack.h"
#include "game/items/Inventory.h"
#include "game/items/ItemViews.h"
#include "game/items/world/Breakables.h"
#include "game/items/world/LockByKey.h"
#include "game/items/world/WorldObject.h"
#include "game/items/world/door.h"
#include "game/items/world/wood_repeat.h"
#include "game/player/FPSController.h"

namespace duskwell {
namespace {

constexpr float kPickReach = 1.6f;     // stop this near a pickup and look at it [m]
constexpr float kDoorReach = 1.7f;     // a closed door this near on the way is opened [m]
constexpr float kPressEvery = 0.35f;   // [s] between presses of E
constexpr float kBlockStand = 0.9f;    // this close to the stand point counts as there [m]

constexpr float kSafePass = 5.0f;     // a way passing the murderer closer than this waits [m]

float Now() { return dw::Time::time; }

// Whether the navmesh way to `goal` keeps clear of the murderer.
bool SafeWay(dw::Scene& scene, const dw::Vec3& me, const dw::Vec3& goal) {
  // A missing or inactive murderer counts as safe, and so does a goal without a path, as there is
  // no way to measure against.
  BlueMonster* murderer = scene.FindObjectOfType<BlueMonster>();
  if (!murderer || !murderer->Object().ActiveInHierarchy()) return true;
  dw::NavMeshPath path;
  if (!dw::NavMesh::CalculatePath(scene, me, goal, dw::NavMesh::kAllAreas, path)) return true;
  return autoplay::DistanceToPath(path.corners, murderer->GetTransform().Position()) >= kSafePass;
}

// Distance on the floor plan; height is left out, so callers that must tell storeys apart compare
// y themselves.
float Flat(const dw::Vec3& a, const dw::Vec3& b) { return glm::length(dw::Vec2(a.x - b.x, a.z - b.z)); }

// The collider's middle is preferred as the aiming point, because an object's origin can lie at
// its edge or foot.
dw::Vec3 BoundsCentre(const dw::SceneObject& o) {
  if (const auto* box = o.GetComponent<dw::BoxCollider>()) return box->Bounds().center;
  return o.GetTransform().Position();
}

// Climbs from the hit object through its parents, so a hit on a child part counts as the target. A
// null hit gives false.
bool IsOrUnder(const dw::SceneObject* hit, const dw::SceneObject* target) {
  for (const dw::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
    if (&t->Object() == target) return true;
  return false;
}

// What stands in the way and what it takes to clear it. A null object means no block was found;
// ramp is set only for the kind that is built from boards.
struct Block {
  dw::SceneObject* object = nullptr;
  std::string need;
  int count = 1;
  dw::Vec3 stand{0, 0, 0};
  wood_repeat* ramp = nullptr;
};

// The night's block still standing, or none.
Block FindBlock(dw::Scene& scene) {
  // Locks are looked for first, then breakables, then ramps, and the first one not being destroyed
  // is the answer.
  Block b;
  // Blocks stand just inside the back hall: work them from the stairwell.
  const dw::Vec3 stairwell(20.75f, 0, 0);
  for (LockByKey* lock : scene.FindObjectsOfType<LockByKey>())
    if (!lock->Destroying()) return {&lock->Object(), lock->_name, 1, stairwell};
  for (BreakableBlock* block : scene.FindObjectsOfType<BreakableBlock>())
    if (!block->Destroying()) return {&block->Object(), block->ToolNeeded(), 1, stairwell};
  for (wood_repeat* ramp : scene.FindObjectsOfType<wood_repeat>())
    if (!ramp->Destroying()) {
      // The post lies 0.9 to the side in the ramp's own space, but the step back of 1.2 is along
      // the world's z axis, whatever way the ramp is turned.
      const dw::Vec3 post = ramp->GetTransform().TransformPoint({0.9f, 0, 0});
      return {&ramp->Object(), wood_repeat::kBoards, ramp->_Count, post + dw::Vec3(0, 0, -1.2f), ramp};
    }
  return b;
}

}  // namespace

// Decides the step anew from the scene and the inventory on each call, so losing the needed item
// leads back to Fetch without special handling. Returning `me` means stand still, while aim_ or
// the backpack does the work; returning none means this step has no place to walk to.
std::optional<dw::Vec3> AutoplayBot::WayTarget(dw::Scene& scene, const dw::Vec3& me) {
  if (way_ == WayStep::Free) return std::nullopt;
  Block block = FindBlock(scene);
  if (block.ramp && block.ramp->Built()) {
    // Up the ramp, over the rubble, down the far side.
    const dw::Vec3 foot = block.ramp->GetTransform().TransformPoint({0, 0, -0.6f});
    // The points are in the ramp's own space, so they follow its position and rotation: its foot,
    // a point 1.5 up, and the floor beyond.
    const dw::Vec3 path[] = {foot, block.ramp->GetTransform().TransformPoint({0, 1.5f, 3.4f}),
                             block.ramp->GetTransform().TransformPoint({0, 0, 4.9f})};
    // The stage is reset only on entering Over; doing it on each call would send the bot back to
    // the foot.
    if (way_ != WayStep::Over) {
      way_ = WayStep::Over;
      overStage_ = 0;
      dw::Trace::Line("autoplay", "over the ramp");
    }
    while (overStage_ < 3 && Flat(me, path[overStage_]) < 0.45f) ++overStage_;
    if (overStage_ >= 3) {
      way_ = WayStep::Free;
      routeStage_ = 2;
      return std::nullopt;
    }
    if (overStage_ == 0) return path[0];
    // Set for the two points past the foot, not for the foot itself.
    straight_ = path[overStage_];
    return path[overStage_];
  }
  if (!block.object) {
    // While still in Look, finding no block does not free the way; the bot simply looks again.
    // Once it has been working on one, its absence means it is cleared.
    if (way_ != WayStep::Look) {
      way_ = WayStep::Free;
      routeStage_ = 2;  // at the back hall's door already
      dw::Trace::Line("autoplay", "the way is open");
    }
    return std::nullopt;
  }
  need_ = block.need;
  std::shared_ptr<BackPacks> held = FindEntry(need_);
  // Boards are needed in the ramp's full count, so the bot keeps fetching until it holds enough.
  if (!held || held->_Count < block.count) {
    way_ = WayStep::Fetch;
    // The nearest one whose way keeps clear of the murderer, else the nearest.
    std::vector<std::pair<float, Objects*>> candidates;
    for (Objects* item : scene.FindObjectsOfType<Objects>())
      if (item->_Name == need_ && !item->Destroying() && item->Object().ActiveInHierarchy()) {
        const dw::Vec3 at = item->GetTransform().Position();
        // Height costs ten times extra, which favours the same floor: an item 5 m away on the
        // level scores 5, one 3 m straight above scores 3 + 30 = 33.
        candidates.emplace_back(glm::distance(at, me) + 10 * std::fabs(at.y - me.y), item);
      }
    if (candidates.empty()) return std::nullopt;
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [score, item] : candidates) {
      const dw::Vec3 at = item->GetTransform().Position();
      // Near enough on the same floor: stand and aim at it. This comes before the murderer check,
      // as there is no way left to walk.
      if (Flat(at, me) < kPickReach && std::fabs(at.y - me.y) < 1.2f) {
        aim_ = BoundsCentre(item->Object());
        aimTarget_ = &item->Object();
        return me;
      }
      if (SafeWay(scene, me, at)) return at;
    }
    // With no clear way to any candidate the bot goes for the best score rather than waiting.
    return candidates.front().second->GetTransform().Position();
  }
  // Boards are used straight from the inventory; a key or a tool must be in the hand first.
  if (need_ != wood_repeat::kBoards && HeldTool() != need_) {
    if (way_ != WayStep::Hold) {
      way_ = WayStep::Hold;
      bagStep_ = 0;
      dw::Trace::Line("autoplay", "take " + need_ + " into the hand");
    }
    // Tries B again after two seconds if no window has come. bagStep_ restarts as well, so each
    // newly opened window is worked from the row onwards by UseBackpack.
    if (!BackPack::instance && Now() >= nextPress_) {
      dw::Actions::Feed(actions::kBackpack, true);
      release_ = actions::kBackpack;
      nextPress_ = Now() + 2.0f;
      bagStep_ = 0;
    }
    return me;
  }
  way_ = WayStep::Clear;
  if (Flat(me, block.stand) < kBlockStand && std::fabs(me.y - block.stand.y) < 1.0f) {
    aim_ = block.ramp ? block.ramp->GetTransform().TransformPoint({0.9f, 0.6f, 0}) : BoundsCentre(*block.object);
    aimTarget_ = block.object;
    return me;
  }
  // The murderer about the block: keep away until it moves on.
  if (BlueMonster* m = scene.FindObjectOfType<BlueMonster>(); m && m->Object().ActiveInHierarchy()) {
    const dw::Vec3 at = m->GetTransform().Position();
    // Waits when the murderer is within 7 m of the stand point and more than 10 m from the bot.
    // With him 4 m from the block, a bot 15 m from him stays put, but one 8 m from him walks on.
    if (glm::distance(at, block.stand) < kSafePass + 2 && glm::distance(at, me) > 2 * kSafePass) return me;
  }
  return block.stand;
}

// Works the window opened by WayTarget: bagStep_ 0 selects the row, 1 presses Use, 2 closes. True
// tells the caller that the window has this frame, even when the call merely waits for
// nextAction_.
bool AutoplayBot::UseBackpack(dw::Scene& scene) {
  BackPack* window = BackPack::instance.Get();
  if (way_ != WayStep::Hold || !window) return false;
  if (Now() < nextAction_) return true;
  if (bagStep_ == 0) {
    if (ItemBackPack* row = autoplay::FindBackpackRow(scene.FindObjectsOfType<ItemBackPack>(), need_)) {
      if (auto at = autoplay::ScreenCentre(row->Object())) {
        dw::Trace::Line("autoplay", "backpack: select " + need_);
        Press(*at);
        bagStep_ = 1;
      }
      return true;
    }
    bagStep_ = 2;  // not listed: close and look again
    return true;
  }
  if (bagStep_ == 1) {
    if (auto at = autoplay::UseButtonAt(*window)) {
      dw::Trace::Line("autoplay", "backpack: use " + need_);
      Press(*at);
    }
    // Moves on even if the button had no place on screen. If the tool is still not in the hand
    // once the window has closed, WayTarget opens it again and the steps start over.
    bagStep_ = 2;
    return true;
  }
  if (dw::SceneObject* close = autoplay::FindButton(scene, "_Close"))
    if (auto at = autoplay::ScreenCentre(*close)) Press(*at);
  return true;
}

bool AutoplayBot::OpenDoorAhead(dw::Scene& scene, FPSController& player) {
  // A path needs two corners to have a stretch on which a door could stand.
  if (path_.corners.size() < 2) return false;
  const dw::Vec3 me = player.GetTransform().Position();
  for (door* d : scene.FindObjectsOfType<door>()) {
    if (d->IsOpen() || d->Destroying()) continue;
    const dw::Transform& t = d->GetTransform();
    // Measured half a metre along the door's own x axis, not at its origin.
    const dw::Vec3 opening = t.TransformPoint({0.5f, 0, 0});
    if (Flat(opening, me) > kDoorReach || std::fabs(opening.y - me.y) > 1.0f) continue;
    // A door beside the way stays shut: the opening has to lie within 0.6 m of the path.
    if (autoplay::DistanceToPath(path_.corners, opening) > 0.6f) continue;
    aim_ = t.TransformPoint({0.5f, 1.2f, 0});
    aimTarget_ = &d->Object();
    return true;
  }
  return false;
}

// Turns the view towards aim_ on each call, but presses E only when the ray along the actual view
// meets something worth pressing. aim_ and aimTarget_ must be set beforehand.
void AutoplayBot::AimAndPress(dw::Scene& scene, FPSController& player) {
  dw::SceneObject* cam = player._cameraR.Get();
  if (!cam || !aim_) return;
  const dw::Vec3 eye = cam->GetTransform().Position();
  const dw::Vec3 d = *aim_ - eye;
  // Yaw is zero along +z and grows towards +x, so an offset of (1, 0, 1) gives 45 degrees.
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  const float pitch = glm::degrees(std::atan2(d.y, glm::length(dw::Vec2(d.x, d.z))));
  // The lower limit keeps the divisions below from blowing up on a zero gain. An error of 30
  // degrees at gain 0.5 asks for 60 pixels and is cut to 40.
  const float gain = std::max(degreesPerPixel_, 1e-3f);
  const dw::Vec2 mouse(std::clamp(autoplay::WrapDegrees(yaw - player.bodyRotationX) / gain, -40.0f, 40.0f),
                       std::clamp((player.camRotationY - pitch) / gain, -40.0f, 40.0f));
  if (mouse != dw::Vec2(0)) dw::Input::FeedMouseMove(pointer_, mouse);
  // The timer is checked after the mouse move, so aiming goes on between presses.
  if (Now() < nextPress_) return;
  dw::RaycastHit hit;
  if (!dw::Physics::Raycast(scene, eye, cam->GetTransform().Forward(), FPSController::kInteractRange, hit, player.layerMask))
    return;
  const door* closed = hit.object ? hit.object->GetComponent<door>() : nullptr;
  // A closed door met by the ray is pressed even if it is not the target, since it would block the
  // reach to what lies behind it.
  if (!IsOrUnder(hit.object, aimTarget_) && !(closed && !closed->IsOpen())) return;
  dw::Actions::Feed(actions::kInteract, true);
  // Notes which action is down, so that it can be let up later.
  release_ = actions::kInteract;
  nextPress_ = Now() + kPressEvery;
}

// Heads directly for the target by its bearing, without asking the navmesh for a path; Steer
// decides whether to go forward while turning.
void AutoplayBot::WalkStraight(FPSController& player, const dw::Vec3& target) {
  const dw::Vec3 me = player.GetTransform().Position();
  const autoplay::SteerCommand c =
      autoplay::Steer(player.bodyRotationX, player.camRotationY, autoplay::YawTowards(me, target), degreesPerPixel_);
  if (c.mouse != dw::Vec2(0)) dw::Input::FeedMouseMove(pointer_, c.mouse);
  HoldForward(c.forward);
}

}  // namespace duskwell

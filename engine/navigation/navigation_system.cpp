/*
 * Keeps one scene's navmesh and answers path and position queries on it. The world is made on
 * first need, from a bake whose hashes match or else from collision triangles, and Adopt swaps it
 * in and puts the registered agents and obstacles onto it. Each update brings obstacles up to date
 * before the agents step. Obstacle refs to be dropped wait in staleObstacles_ until SyncObstacles
 * gets the tile cache to take them. Path queries share scratch buffers inside the world, so two
 * running at once would overwrite each other.
 */
#include "engine/navigation/navigation_system.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/navigation/detour_world.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/navigation/navmesh_bake.h"
#include "engine/navigation/navmesh_obstacle.h"
#include "engine/object/layers.h"
#include "engine/object/scene.h"

#ifdef DW_NAV_STATIC_GEOMETRY
#include "engine/physics/static_geometry.h"
#endif

namespace dw {
namespace {

using nav_detail::F;
using nav_detail::V;

// A longer corridor comes back cut short. Its last poly is then not the target's, which
// CalculatePath reports as partial.
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 1024;
constexpr float kEndEpsilon = 0.1f;  // [m] a path ending farther than this from the target is partial

// Bit a of the mask admits area a, matching the flags MeshProcess sets: mask 5 lets areas 0 and 2
// through, and -1 admits every area. Bits above 15 are dropped because poly flags have 16.
dtQueryFilter MaskFilter(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
  filter.setExcludeFlags(0);
  return filter;
}

}  // namespace

NavigationSystem::NavigationSystem(Scene& scene) : scene_(scene) {}

NavigationSystem::~NavigationSystem() {
  // Components die before systems; anything still registered only loses its back pointer.
  for (NavMeshAgent* a : agents_) a->system_ = nullptr, a->crowdIndex_ = -1;
  for (NavMeshObstacle* o : obstacles_) o->system_ = nullptr, o->ref_ = 0;
}

int NavigationSystem::LayerCount() const { return world_ ? world_->layerCount : 0; }

// A scene that gave no navmesh is not tried again on every update or query; triedScene_ remembers
// the attempt.
bool NavigationSystem::EnsureReady() {
  if (!world_ && !triedScene_) BuildFromScene();
  return world_ != nullptr;
}

bool NavigationSystem::BuildFromScene() {
  // Set before any work, so a failed attempt counts as well.
  triedScene_ = true;
  const std::string source = "scene '" + scene_.Name() + "'";
  const nlohmann::json& all = scene_.Settings();
  const nlohmann::json navmesh = all.is_object() && all.contains("navmesh") ? all["navmesh"] : nlohmann::json();
  const NavMeshBuildSettings settings = ReadNavMeshSettings(navmesh, source);
  const std::string bakeFile = NavMeshBakeFile(settings.bake);
  std::vector<Vec3> vertices;
  std::vector<int> indices;
#ifdef DW_NAV_STATIC_GEOMETRY
  CollectStaticCollisionTriangles(scene_, vertices, indices, ReadNavMeshLayers(navmesh, source));
#else
  (void)ReadNavMeshLayers(navmesh, source);
#endif
  // Without DW_NAV_STATIC_GEOMETRY the list is never filled, so a bake is then the only source.
  if (indices.empty()) {
    // No colliders to compare with: a bake that matches the settings is the best there is.
    if (!bakeFile.empty() && LoadBake(bakeFile, settings)) return true;
    LogWarning("navigation: {} has no static collision geometry; no navmesh", source);
    return false;
  }
  return BuildFromTriangles(vertices, indices, settings, bakeFile);
}

// Checks the settings hash but not the geometry hash, as there are no triangles to hash. On
// failure the current world stays as it was.
bool NavigationSystem::LoadBake(const std::string& bakeFile, const NavMeshBuildSettings& settings) {
  nav_detail::NavMeshData data;
  std::string error;
  switch (nav_detail::ReadBakeFile(bakeFile, data, error)) {
    case nav_detail::BakeRead::Missing:
      LogWarning("navigation: no navmesh bake at {}", bakeFile);
      return false;
    case nav_detail::BakeRead::Damaged:
      LogError("navigation: navmesh bake {} is damaged ({})", bakeFile, error);
      return false;
    case nav_detail::BakeRead::Ok:
      break;
  }
  if (data.settingsHash != settings.Hash()) {
    LogWarning("navigation: navmesh bake {} was made with other settings", bakeFile);
    return false;
  }
  if (!Adopt(data, settings, Source::Baked, error)) {
    LogError("navigation: navmesh bake {} is damaged ({})", bakeFile, error);
    return false;
  }
  LogInfo("navigation: loaded navmesh bake {} ({} layers)", bakeFile, data.layers.size());
  return true;
}

// A bake is used only if it reads well, both hashes match and Detour accepts it. Any other outcome
// is logged and falls through to a fresh build, so a bad bake costs time but does not by itself
// fail the call.
bool NavigationSystem::BuildFromTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                          const NavMeshBuildSettings& settings, const std::string& bakeFile) {
  triedScene_ = true;
  std::string error;
  if (!bakeFile.empty()) {
    nav_detail::NavMeshData data;
    switch (nav_detail::ReadBakeFile(bakeFile, data, error)) {
      case nav_detail::BakeRead::Missing:
        LogInfo("navigation: no navmesh bake at {}; building from geometry", bakeFile);
        break;
      case nav_detail::BakeRead::Damaged:
        LogError("navigation: navmesh bake {} is damaged ({}); building from geometry", bakeFile, error);
        break;
      case nav_detail::BakeRead::Ok:
        if (data.settingsHash != settings.Hash())
          LogWarning("navigation: navmesh bake {} was made with other settings; building from geometry", bakeFile);
        else if (data.geometryHash != nav_detail::GeometryHash(vertices, indices))
          LogWarning("navigation: navmesh bake {} was made from other geometry; building from geometry", bakeFile);
        else if (!Adopt(data, settings, Source::Baked, error))
          LogError("navigation: navmesh bake {} is damaged ({}); building from geometry", bakeFile, error);
        else {
          LogInfo("navigation: loaded navmesh bake {} ({} layers)", bakeFile, data.layers.size());
          return true;
        }
        break;
    }
  }
  // A fresh object, so nothing from a rejected bake gets into the build.
  nav_detail::NavMeshData data;
  if (!nav_detail::BuildNavMeshData(vertices, indices, settings, data, error) ||
      !Adopt(data, settings, Source::Built, error)) {
    LogError("navigation: scene '{}': navmesh build failed: {}", scene_.Name(), error);
    return false;
  }
  // No build time here: the line goes into the trace, which a replay must reproduce exactly
  // (bench/navigation measures the build).
  LogInfo("navigation: scene '{}': built navmesh from {} triangles ({} layers)", scene_.Name(), indices.size() / 3,
          data.layers.size());
  return true;
}

// Create comes first and is the only step that can return false, so a refused navmesh leaves the
// old world, settings and refs in place.
bool NavigationSystem::Adopt(const nav_detail::NavMeshData& data, const NavMeshBuildSettings& settings, Source source,
                             std::string& error) {
  auto world = nav_detail::DetourWorld::Create(data, settings, error);
  if (!world) return false;
  // The old crowd and obstacles go with the old world.
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  // Refs mean something only to the cache that issued them. Zeroing them makes SyncObstacles carve
  // every obstacle again in the new world, and the queued removals are dropped for the same
  // reason.
  for (NavMeshObstacle* o : obstacles_) o->ref_ = 0;
  staleObstacles_.clear();
  world_ = std::move(world);
  settings_ = settings;
  source_ = source;
  // Must follow the new world and settings. The transform sits baseOffset above the ground point:
  // height 2.0 with an offset of 0.5 places the agent at 1.5.
  for (NavMeshAgent* a : agents_) PlaceAgent(*a, a->GetTransform().Position() - Vec3(0, a->baseOffset, 0), true);
  SyncObstacles();
  return true;
}

// Snaps both ends to the navmesh, finds a corridor of polys between them, then pulls a straight
// line of corners through it. The path is cleared first and filled only at the end, so it stays
// empty whenever this returns false.
bool NavigationSystem::CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path) {
  path.Clear();
  if (!EnsureReady()) return false;
  const dtQueryFilter filter = MaskFilter(areaMask);
  Vec3 start, end;
  const dtPolyRef startRef = world_->Nearest(from, kSnapExtents, filter, start);
  const dtPolyRef endRef = world_->Nearest(to, kSnapExtents, filter, end);
  if (!startRef || !endRef) return false;
  auto& polys = world_->pathScratch;
  // Sized to the limit on each call; after the first one the buffer is already that large and
  // nothing is allocated.
  polys.resize(kMaxPathPolys);
  int count = 0;
  const dtStatus s = world_->query->findPath(startRef, endRef, F(start), F(end), &filter, polys.data(), &count,
                                             kMaxPathPolys);
  if (dtStatusFailed(s) || count == 0) return false;
  bool partial = dtStatusDetail(s, DT_PARTIAL_RESULT) || polys[static_cast<size_t>(count - 1)] != endRef;
  Vec3 goal = end;
  // The corridor stopped short of the target poly, so the line must end on the last poly reached.
  // The target is moved to the closest point there.
  if (polys[static_cast<size_t>(count - 1)] != endRef) {
    float clamped[3];
    if (dtStatusSucceed(world_->query->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], F(end), clamped,
                                                          nullptr)))
      goal = V(clamped);
  }
  auto& straight = world_->cornerScratch;
  // Three floats per corner.
  straight.resize(kMaxCorners * 3);
  int corners = 0;
  if (dtStatusFailed(world_->query->findStraightPath(F(start), F(goal), polys.data(), count, straight.data(), nullptr,
                                                     nullptr, &corners, kMaxCorners)) ||
      corners == 0)
    return false;
  path.corners.reserve(static_cast<size_t>(corners));
  for (int i = 0; i < corners; ++i) path.corners.push_back(V(&straight[static_cast<size_t>(i) * 3]));
  // Measured from the snapped target, not from `to`, so snapping alone does not make a path
  // partial. An end 0.3 m off is partial, one 0.05 m off is not. This also catches a corner list
  // cut at kMaxCorners.
  if (glm::distance(path.corners.back(), end) > kEndEpsilon) partial = true;
  path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  return true;
}

bool NavigationSystem::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  // Written as a negated comparison so that NaN is rejected along with zero and negative
  // distances.
  if (!(maxDistance > 0) || !EnsureReady()) return false;
  const dtQueryFilter filter = MaskFilter(areaMask);
  Vec3 nearest;
  const dtPolyRef ref = world_->Nearest(source, Vec3(maxDistance), filter, nearest);
  if (!ref) return false;
  const float distance = glm::distance(source, nearest);
  // The search covers a box, whose corners lie beyond maxDistance. With a distance of 1, a point
  // offset by 0.9 on both x and z is inside the box but about 1.27 away.
  if (distance > maxDistance) return false;
  unsigned char area = 0;
  world_->nav->getPolyArea(ref, &area);
  hit.position = nearest;
  hit.distance = distance;
  hit.area = area;
  hit.hit = true;
  return true;
}

void NavigationSystem::BeforeUpdate(float dt) {
  if (!EnsureReady()) return;
  // Obstacles go first so the agents step on tiles that already have the current carving.
  SyncObstacles();
  StepAgents(dt);
}

// Obstacles ---------------------------------------------------------------------------------

void NavigationSystem::AddObstacle(NavMeshObstacle& obstacle) {
  // Adding an obstacle twice has no effect. Before a world exists the sync below does nothing, and
  // Adopt carves the obstacle later.
  if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) != obstacles_.end()) return;
  obstacles_.push_back(&obstacle);
  obstacle.system_ = this;
  SyncObstacles();
}

void NavigationSystem::RemoveObstacle(NavMeshObstacle& obstacle) {
  obstacles_.erase(std::remove(obstacles_.begin(), obstacles_.end(), &obstacle), obstacles_.end());
  obstacle.system_ = nullptr;
  // Queued rather than removed directly, since the cache can turn a request away when its queue is
  // full. The obstacle has already left the list, so the sync cannot carve it again.
  if (obstacle.ref_) staleObstacles_.push_back(obstacle.ref_);
  obstacle.ref_ = 0;
  SyncObstacles();
}

// Works in two stages: the first loop computes each box and decides which carved ones to drop,
// then the rounds below send removals and additions to the cache.
void NavigationSystem::SyncObstacles() {
  if (!world_) return;
  const float r = settings_.agentRadius, climb = settings_.agentMaxClimb;
  for (NavMeshObstacle* o : obstacles_) {
    // The box is widened by the agent radius (the carve is not eroded) and reaches a step below
    // its base so a box resting on a floor cuts that floor.
    const Transform& t = o->GetTransform();
    const Vec3 scale = glm::abs(t.LossyScale());
    // A box of size 2, 1, 2 at scale 1 with radius 0.5 and climb 0.4 gets half extents 1.5, 0.7,
    // 1.5. Its centre drops by 0.2, so the top stays level and the bottom reaches 0.4 lower.
    Vec3 half = glm::abs(o->size) * 0.5f * scale + Vec3(r, climb * 0.5f, r);
    Vec3 center = t.TransformPoint(o->center) - Vec3(0, climb * 0.5f, 0);
    const Vec3 f = t.Forward();
    // Only the heading is used, as the cache's boxes turn about the vertical axis alone. Forward
    // along +z gives 0, along +x a quarter turn.
    const float yaw = std::atan2(f.x, f.z);
    if (o->ref_ && (!o->carve || glm::distance(center, o->placedCenter_) > 0.05f ||
                    glm::distance(half, o->placedHalf_) > 0.05f || std::fabs(yaw - o->placedYaw_) > 0.01f)) {
      staleObstacles_.push_back(o->ref_);
      // With no ref, the add loop below carves the box anew, unless carve is off.
      o->ref_ = 0;
    }
    o->placedCenter_ = center;
    o->placedHalf_ = half;
    o->placedYaw_ = yaw;
  }
  // The cache takes a bounded number of requests per update: submit, rebuild, repeat.
  for (int round = 0; round < 64; ++round) {
    bool full = false, submitted = false;
    while (!staleObstacles_.empty() && !full) {
      const dtStatus s = world_->cache->removeObstacle(staleObstacles_.back());
      // A full queue keeps the ref for the next round. Any other status pops it, so a ref the
      // cache rejects cannot block those behind it.
      if (dtStatusDetail(s, DT_BUFFER_TOO_SMALL)) full = true;
      else staleObstacles_.pop_back(), submitted = true;
    }
    for (NavMeshObstacle* o : obstacles_) {
      if (full || o->ref_ || !o->carve) continue;
      dtObstacleRef ref = 0;
      const dtStatus s = world_->cache->addBoxObstacle(F(o->placedCenter_), F(o->placedHalf_), o->placedYaw_, &ref);
      if (dtStatusDetail(s, DT_BUFFER_TOO_SMALL)) {
        full = true;
      } else if (dtStatusFailed(s)) {
        // Logged once per system. The obstacle keeps a zero ref, so every later sync tries it
        // again.
        if (!loggedObstacleLimit_)
          LogError("navigation: obstacle '{}' not carved: more than {} obstacles (navmesh.maxObstacles)",
                   o->Object().Name(), settings_.maxObstacles);
        loggedObstacleLimit_ = true;
      } else {
        o->ref_ = ref;
        submitted = true;
      }
    }
    // Processing the requests empties the cache's queue, which gives the next round room.
    if (submitted) world_->UpdateTileCache();
    // Nothing was turned away for lack of room, so no further round is needed.
    if (!full) break;
  }
}

}  // namespace dw

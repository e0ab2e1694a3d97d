#pragma once
// The navigation of one scene: a tiled navmesh with run-time obstacles, the crowd that moves
// every NavMeshAgent, and the path and nearest-point queries.
//
// Frame contract: everything moves in BeforeUpdate (after the physics steps, before Update):
// obstacle changes are carved in, the crowd steps by the frame time, and every agent's transform
// gets its new position and facing. A destination set in Update is walked from the next frame on.
//
// The navmesh is made on first use: from the bake named by the scene's "navmesh" settings when it
// matches settings and geometry, else built from the static colliders (logged which). Tests and
// tools give geometry directly with BuildFromTriangles.
//
// Level of detail: agents within DetailRadius() of a focus point (where the player sees and
// hears from) steer at full quality; farther ones avoid each other with fewer samples and
// neighbours and skip the per-frame path shortcut. Height counts kDetailHeightWeight times: an
// agent a storey up or down is behind a floor, out of sight. With no focus points given, the
// active object tagged "Player" is the focus; with neither, every agent steers at full quality.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/navmesh.h"
#include "engine/navigation/navmesh_settings.h"
#include "engine/object/handle.h"
#include "engine/object/scene_system.h"

namespace dw {

class NavMeshAgent;
class NavMeshObstacle;
class SceneObject;
namespace nav_detail {
class DetourWorld;
struct NavMeshData;
}  // namespace nav_detail

class NavigationSystem : public SceneSystem {
 public:
  enum class Source : std::uint8_t { None, Built, Baked };

  explicit NavigationSystem(Scene& scene);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // Reads the scene's "navmesh" settings and its static collision geometry, then loads the bake
  // or builds. Runs by itself on first use; false (logged) when no navmesh could be made.
  bool BuildFromScene();
  // World-space triangles, 3 indices each. With `bakeFile`: loads it when it matches `settings`
  // and this geometry, else builds (a damaged or stale bake is logged with its file name).
  bool BuildFromTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                          const NavMeshBuildSettings& settings, const std::string& bakeFile = {});
  // Loads a bake with no geometry to compare against; the settings must still match.
  bool LoadBake(const std::string& bakeFile, const NavMeshBuildSettings& settings);

  [[nodiscard]] bool Ready() const { return world_ != nullptr; }
  [[nodiscard]] Source LastSource() const { return source_; }
  [[nodiscard]] const NavMeshBuildSettings& Settings() const { return settings_; }
  [[nodiscard]] int LayerCount() const;  // tile layers of the navmesh (a tile has one per floor)

  // See NavMesh for the contracts.
  bool CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path);
  bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask = NavMesh::kAllAreas);

  void BeforeUpdate(float dt) override;

  // Agents moving on the crowd now (enabled, placed on the navmesh).
  [[nodiscard]] int ActiveAgentCount() const;

  // World points agents are seen or heard from (e.g. the main camera and the listener); kept
  // until set again, an empty list returns to the "Player" tag.
  void SetFocusPoints(std::vector<Vec3> points) { focusPoints_ = std::move(points); }
  // [m] agents farther than this (plus kDetailHysteresis) from every focus steer cheaply.
  void SetDetailRadius(float meters) { detailRadius_ = meters; }
  [[nodiscard]] float DetailRadius() const { return detailRadius_; }
  static constexpr float kDefaultDetailRadius = 12.0f;
  static constexpr float kDetailHeightWeight = 3.0f;
  static constexpr float kDetailHysteresis = 2.0f;  // [m] so agents on the edge do not flip every frame

  // How far a destination may lie from the navmesh and still be walked to [m].
  static constexpr Vec3 kSnapExtents{2.0f, 3.0f, 2.0f};

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;

  bool EnsureReady();
  bool Adopt(const nav_detail::NavMeshData& data, const NavMeshBuildSettings& settings, Source source,
             std::string& error);
  // Agents.
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  bool PlaceAgent(NavMeshAgent& agent, const Vec3& position, bool logFailure);
  void UnplaceAgent(NavMeshAgent& agent);
  void PushParams(NavMeshAgent& agent);
  bool Request(NavMeshAgent& agent, const Vec3& target);
  void StepAgents(float dt);
  void UpdateDetail();
  void WriteBack(NavMeshAgent& agent, float dt);
  [[nodiscard]] float Remaining(const NavMeshAgent& agent) const;
  // Obstacles.
  void AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavMeshObstacle& obstacle);
  void SyncObstacles();

  Scene& scene_;
  std::unique_ptr<nav_detail::DetourWorld> world_;
  NavMeshBuildSettings settings_;
  Source source_ = Source::None;
  bool triedScene_ = false;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshObstacle*> obstacles_;
  std::vector<std::uint32_t> staleObstacles_;  // refs to remove once the request queue has room
  bool loggedObstacleLimit_ = false;
  // Length of each crowd agent's path beyond its last visible corner, and what it was pulled from.
  struct PathTail {
    std::uint64_t key = 0;
    float length = 0;
    bool valid = false;
  };
  mutable std::vector<PathTail> tails_;
  // Level of detail.
  std::vector<Vec3> focusPoints_;
  std::vector<Vec3> focusScratch_;
  float detailRadius_ = kDefaultDetailRadius;
  Handle<SceneObject> player_;
  int playerLookupWait_ = 0;  // steps until the "Player" tag is looked up again
};

}  // namespace dw

#pragma once
// Private: the Detour objects behind one scene's navigation - navmesh, query, tile cache, crowd.
// Only engine/navigation sources include this.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/navmesh_data.h"
#include "engine/navigation/tile_compressor.h"

namespace dw::nav_detail {

// Obstacle-avoidance slots of the crowd: full quality near the player, a cheap one elsewhere.
constexpr unsigned char kAvoidNear = 0;
constexpr unsigned char kAvoidFar = 1;

// Area 0 is "Walkable"; a poly of area a carries flag bit a, so an area mask is a flag filter.
struct MeshProcess final : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

class DetourWorld {
 public:
  // Makes the navmesh from built or baked layers; baked navmesh tiles are added as they are, else
  // every tile is built from its layers. nullptr with `error` set when Detour refuses them.
  static std::unique_ptr<DetourWorld> Create(const NavMeshData& data, const NavMeshBuildSettings& settings,
                                             std::string& error);
  ~DetourWorld();
  DetourWorld(const DetourWorld&) = delete;
  DetourWorld& operator=(const DetourWorld&) = delete;

  // Nearest poly to `p` inside the box of `halfExtents`; 0 when none.
  dtPolyRef Nearest(const Vec3& p, const Vec3& halfExtents, const dtQueryFilter& filter, Vec3& nearest) const;
  // Rebuilds tiles touched by obstacle changes until the cache is up to date (bounded).
  void UpdateTileCache();
  // Copies of the navmesh's tiles as Detour serialises them (what a bake stores).
  [[nodiscard]] std::vector<std::vector<unsigned char>> ExportTiles() const;

  dtNavMesh* nav = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtTileCache* cache = nullptr;
  dtCrowd* crowd = nullptr;
  float maxAgentRadius = 0;
  int layerCount = 0;
  std::vector<dtPolyRef> pathScratch;  // reused by path queries
  std::vector<float> cornerScratch;

 private:
  DetourWorld() = default;
  TileCompressor compressor_;
  dtTileCacheAlloc alloc_;
  MeshProcess process_;
};

inline const float* F(const Vec3& v) { return &v.x; }
inline Vec3 V(const float* f) { return {f[0], f[1], f[2]}; }

}  // namespace dw::nav_detail

/*
 * Turns layer data into a running Detour world. DetourWorld::Create loads the compressed layers
 * into a tile cache, fills the navmesh from stored tile records or by building them out of those
 * layers, then starts a query and a crowd on that navmesh. A failure at any stage sets the error
 * text and returns null, and the destructor releases whatever had been allocated. BuildNavTiles
 * runs the same path once without stored tiles and keeps the serialised result, so later Create
 * calls can add it directly. Obstacle requests made on the cache reach the navmesh through
 * UpdateTileCache.
 */
#include "engine/navigation/detour_world.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace dw::nav_detail {
namespace {

constexpr int kQueryNodes = 32768;  // A* node pool of the path queries: a whole hotel level in one search

// Smallest power of two not below v: 5 gives 8, 8 stays 8, and zero or less gives 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Rounds down: 8 and 9 both give 3, and anything below 2 gives 0.
int Log2(int v) {
  int r = 0;
  while ((1 << (r + 1)) <= v) ++r;
  return r;
}

// Detour trusts a tile's header counts and reads that far: check they add up to the record size
// before handing it over, so a tile from another build or a damaged record is refused, not read.
bool AddNavTile(dtNavMesh& nav, const std::vector<unsigned char>& record, int maxPolys, std::string& error) {
  dtMeshHeader h;
  if (record.size() < sizeof(h)) {
    error = "shorter than its header";
    return false;
  }
  // Copied into a local so the fields are read from an aligned header object, not through a cast
  // byte pointer.
  std::memcpy(&h, record.data(), sizeof(h));
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
    error = "bad tile header (magic or version)";
    return false;
  }
  const int counts[] = {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                        h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
  // The cap also keeps the int products in part() from overflowing: 4194304 vertices of 12 bytes
  // come to 50331648.
  for (int c : counts)
    if (c < 0 || c > (1 << 22)) {
      error = "counts out of range";
      return false;
    }
  // A poly index must fit the bits that Create left for it. With 16 tiles, 4 bits go to the tile
  // and 18 to the poly, so the limit is 262144.
  if (h.polyCount > maxPolys) {
    error = "more polygons than the navmesh can address";
    return false;
  }
  // Detour pads each section of a tile to 4 bytes, so the sections are rounded one by one before
  // they are summed.
  const auto part = [](size_t size, int count) { return static_cast<size_t>(dtAlign4(static_cast<int>(size) * count)); };
  const size_t expected = part(sizeof(dtMeshHeader), 1) + part(sizeof(float) * 3, h.vertCount) +
                          part(sizeof(dtPoly), h.polyCount) + part(sizeof(dtLink), h.maxLinkCount) +
                          part(sizeof(dtPolyDetail), h.detailMeshCount) + part(sizeof(float) * 3, h.detailVertCount) +
                          part(4, h.detailTriCount) + part(sizeof(dtBVNode), h.bvNodeCount) +
                          part(sizeof(dtOffMeshConnection), h.offMeshConCount);
  if (expected != record.size()) {
    error = "size " + std::to_string(record.size()) + " does not match its header (" + std::to_string(expected) + ")";
    return false;
  }
  // The navmesh releases tile data with dtFree, so the copy has to come from dtAlloc.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(record.size()), DT_ALLOC_PERM));
  if (!copy) {
    error = "out of memory";
    return false;
  }
  std::memcpy(copy, record.data(), record.size());
  // DT_TILE_FREE_DATA hands the copy to the navmesh only on success. After a refusal it still
  // belongs here and is freed below.
  if (dtStatusFailed(nav.addTile(copy, static_cast<int>(record.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(copy);
    error = "refused (duplicate place or no room)";
    return false;
  }
  return true;
}

}  // namespace

// Called by the tile cache for the polys of a tile it builds, before the navmesh data is made. The
// walkable value must become 0 first, or it would be clamped to bit 15. Area 3 gets flag 8, and
// areas from 15 up share bit 15 because flags are 16 bits wide.
void MeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
    polyFlags[i] = static_cast<unsigned short>(1u << std::min<unsigned>(polyAreas[i], 15u));
  }
}

std::unique_ptr<DetourWorld> DetourWorld::Create(const NavMeshData& data, const NavMeshBuildSettings& settings,
                                                 std::string& error) {
  std::unique_ptr<DetourWorld> w(new DetourWorld());
  const int layers = static_cast<int>(data.layers.size());
  w->layerCount = layers;

  dtTileCacheParams tc{};
  std::copy(data.origin, data.origin + 3, tc.orig);
  tc.cs = data.cellSize;
  tc.ch = data.cellHeight;
  tc.width = data.tileSize;
  tc.height = data.tileSize;
  tc.walkableHeight = data.walkableHeight;
  tc.walkableRadius = data.walkableRadius;
  tc.walkableClimb = data.walkableClimb;
  tc.maxSimplificationError = 1.3f;
  tc.maxTiles = NextPow2(std::max(layers, 4));
  tc.maxObstacles = settings.maxObstacles;

  // Poly refs are 22 bits of tile + poly index (the rest is salt): more tiles, fewer polys each.
  const int tileBits = std::min(Log2(NextPow2(std::max(layers, 1))), 14);
  // 100 layers round up to 128, which takes 7 bits and leaves 15, or 32768 polys per tile. At the
  // cap of 14 bits there are 16384 tiles of 256 polys.
  dtNavMeshParams np{};
  std::copy(data.origin, data.origin + 3, np.orig);
  np.tileWidth = static_cast<float>(data.tileSize) * data.cellSize;
  np.tileHeight = np.tileWidth;
  np.maxTiles = 1 << tileBits;
  np.maxPolys = 1 << (22 - tileBits);
  // Can only happen once the 14-bit cap applies; below it, rounding up leaves room for every
  // layer.
  if (layers > np.maxTiles) {
    error = "too many tiles (" + std::to_string(layers) + ")";
    return nullptr;
  }

  w->cache = dtAllocTileCache();
  w->nav = dtAllocNavMesh();
  w->query = dtAllocNavMeshQuery();
  w->crowd = dtAllocCrowd();
  if (!w->cache || !w->nav || !w->query || !w->crowd) {
    error = "out of memory";
    return nullptr;
  }
  // The cache keeps pointers to these three members, so they must outlive it.
  if (dtStatusFailed(w->cache->init(&tc, &w->alloc_, &w->compressor_, &w->process_))) {
    error = "tile cache refused its parameters";
    return nullptr;
  }
  if (dtStatusFailed(w->nav->init(&np))) {
    error = "navmesh refused its parameters";
    return nullptr;
  }
  for (int i = 0; i < layers; ++i) {
    const auto& src = data.layers[static_cast<size_t>(i)];
    // The cache takes ownership of this copy once addTile succeeds; the caller's data stays
    // untouched.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(src.size()), DT_ALLOC_PERM));
    if (!copy) {
      error = "out of memory";
      return nullptr;
    }
    std::memcpy(copy, src.data(), src.size());
    const dtStatus s = w->cache->addTile(copy, static_cast<int>(src.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr);
    if (dtStatusFailed(s)) {
      dtFree(copy);
      error = "layer " + std::to_string(i) + " was refused (" +
              (dtStatusDetail(s, DT_WRONG_MAGIC) || dtStatusDetail(s, DT_WRONG_VERSION) ? "bad layer header"
                                                                                         : "no room or duplicate") +
              ")";
      return nullptr;
    }
  }
  // The layers above are loaded even when finished tiles exist, because carving an obstacle
  // rebuilds its tiles from them.
  if (!data.navTiles.empty()) {
    for (size_t i = 0; i < data.navTiles.size(); ++i)
      if (!AddNavTile(*w->nav, data.navTiles[i], np.maxPolys, error)) {
        error = "navmesh tile " + std::to_string(i) + ": " + error;
        return nullptr;
      }
  } else {
    for (int z = 0; z < data.tilesZ; ++z)
      for (int x = 0; x < data.tilesX; ++x)
        if (dtStatusFailed(w->cache->buildNavMeshTilesAt(x, z, w->nav))) {
          error = "tile (" + std::to_string(x) + ", " + std::to_string(z) + ") could not be decoded";
          return nullptr;
        }
  }
  if (dtStatusFailed(w->query->init(w->nav, kQueryNodes))) {
    error = "navmesh query could not start";
    return nullptr;
  }
  // Four agent radii, but at least 2: a radius of 0.4 gives 2, and 0.8 gives 3.2.
  w->maxAgentRadius = std::max(2.0f, settings.agentRadius * 4);
  if (!w->crowd->init(settings.maxAgents, w->maxAgentRadius, w->nav)) {
    error = "crowd could not start";
    return nullptr;
  }
  // Medium-quality avoidance: cheap enough for hundreds of agents on a phone.
  dtObstacleAvoidanceParams avoid = *w->crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  // Five directions on two rings plus the centre make 11 samples, and two passes make 22.
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  w->crowd->setObstacleAvoidanceParams(kAvoidNear, &avoid);
  // Far from the player: one ring, no refinement (6 samples instead of 22).
  avoid.adaptiveRings = 1;
  avoid.adaptiveDepth = 1;
  w->crowd->setObstacleAvoidanceParams(kAvoidFar, &avoid);
  return w;
}

// The crowd and the query work on the navmesh, so it goes last. The cache is freed here, while the
// members it points to are still alive.
DetourWorld::~DetourWorld() {
  dtFreeCrowd(crowd);
  dtFreeNavMeshQuery(query);
  dtFreeTileCache(cache);
  dtFreeNavMesh(nav);
}

dtPolyRef DetourWorld::Nearest(const Vec3& p, const Vec3& halfExtents, const dtQueryFilter& filter,
                               Vec3& nearest) const {
  dtPolyRef ref = 0;
  float out[3];
  // The search succeeds with a zero ref when the box holds no matching poly, so both results are
  // tested. `nearest` is left alone in that case.
  if (dtStatusFailed(query->findNearestPoly(F(p), F(halfExtents), &filter, &ref, out)) || !ref) return 0;
  nearest = V(out);
  return ref;
}

std::vector<std::vector<unsigned char>> DetourWorld::ExportTiles() const {
  std::vector<std::vector<unsigned char>> out;
  // The const reference selects the public getTile; the non-const overload is private to
  // dtNavMesh.
  const dtNavMesh& n = *nav;
  for (int i = 0; i < n.getMaxTiles(); ++i) {
    const dtMeshTile* t = n.getTile(i);
    // Unused tile slots have no header and are skipped, so an index in the result need not be a
    // slot number.
    if (t && t->header && t->data && t->dataSize > 0) out.emplace_back(t->data, t->data + t->dataSize);
  }
  return out;
}

void DetourWorld::UpdateTileCache() {
  // One touched tile is rebuilt per call; obstacles change rarely, so finish now rather than
  // leave agents on stale polys for several frames.
  bool upToDate = false;
  for (int i = 0; i < 4096 && !upToDate; ++i)
    if (dtStatusFailed(cache->update(0, nav, &upToDate))) break;
}

// Clearing navTiles is what makes Create build from the layers instead of adding old tiles. If it
// fails, navTiles stays empty.
bool BuildNavTiles(NavMeshData& data, const NavMeshBuildSettings& settings, std::string& error) {
  data.navTiles.clear();
  const std::unique_ptr<DetourWorld> world = DetourWorld::Create(data, settings, error);
  if (!world) return false;
  data.navTiles = world->ExportTiles();
  return true;
}

}  // namespace dw::nav_detail

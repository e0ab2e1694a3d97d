// Recast voxelisation into tile-cache layers: one heightfield per tile, split into layers so
// floors above each other (multi-storey buildings, stairs) become separate walkable sheets.
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/navigation/navmesh_data.h"
#include "engine/navigation/tile_compressor.h"

namespace dw::nav_detail {
namespace {

constexpr int kMaxLayersPerTile = 32;

// Forwards Recast's own warnings and errors to the engine log.
class BuildContext final : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int /*len*/) override {
    if (category == RC_LOG_ERROR)
      LogError("navmesh build: {}", msg);
    else if (category == RC_LOG_WARNING)
      LogWarning("navmesh build: {}", msg);
  }
};

// Recast objects must go back through Recast's own free functions. With these three deleters a
// unique_ptr does that on each early return of BuildTile.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// What the workers share. They only read it, so no lock is needed; verts and tris point into the
// caller's vectors, which must outlive the build threads.
struct Input {
  const float* verts = nullptr;
  int vertCount = 0;
  const int* tris = nullptr;
  std::vector<unsigned char> areas;          // per triangle
  std::vector<std::vector<int>> tileTris;    // triangle indices per tile, z-major
  float bmin[3], bmax[3];
};

// Walkable when the face is flat enough on either side: collision meshes come in any winding.
std::vector<unsigned char> MarkWalkable(const std::vector<Vec3>& v, const std::vector<int>& idx, float slopeDeg) {
  // The y part of a unit normal is the cosine of the slope: at 45 degrees minNy is about 0.707, so
  // a 30 degree ramp (0.866) passes and a 60 degree one (0.5) stays RC_NULL_AREA.
  const float minNy = std::cos(glm::radians(slopeDeg));
  std::vector<unsigned char> areas(idx.size() / 3, RC_NULL_AREA);
  for (size_t t = 0; t < areas.size(); ++t) {
    const Vec3& a = v[static_cast<size_t>(idx[t * 3])];
    const Vec3 n = glm::cross(v[static_cast<size_t>(idx[t * 3 + 1])] - a, v[static_cast<size_t>(idx[t * 3 + 2])] - a);
    const float len = glm::length(n);
    // The length test comes first to keep a triangle with no area from dividing by zero; it stays
    // unwalkable.
    if (len > 1e-12f && std::fabs(n.y) / len > minNy) areas[t] = RC_WALKABLE_AREA;
  }
  return areas;
}

// Turns metres into voxels, rounding against the agent: height and radius up, climb down. With the
// defaults that is 20 cells of height, 4 of climb and 3 of radius (0.5 / 0.2 = 2.5), so borderSize
// is 6 and width 48 + 12 = 60. The bounds are left for BuildTile to fill in.
rcConfig TileConfig(const NavMeshBuildSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = cfg.walkableRadius + 3;  // voxels outside the tile so edges match the neighbours
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  return cfg;
}

// Builds the layers of tile (tx, tz); appends the compressed layers to `out`.
bool BuildTile(const Input& in, const rcConfig& base, int tx, int tz, int tilesX, TileCompressor& comp,
               std::vector<std::vector<unsigned char>>& out) {
  const std::vector<int>& list = in.tileTris[static_cast<size_t>(tz * tilesX + tx)];
  if (list.empty()) return true;
  rcConfig cfg = base;
  // The grid is widened by the border on both sides. With the defaults a tile is 9.6 m and the
  // border 1.2 m, so tile 1 spans 8.4 to 20.4 m from the origin along x. Height is not tiled: a
  // tile covers the full height of the level.
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = in.bmin[0] + static_cast<float>(tx) * tileWorld - border;
  cfg.bmin[1] = in.bmin[1];
  cfg.bmin[2] = in.bmin[2] + static_cast<float>(tz) * tileWorld - border;
  cfg.bmax[0] = in.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
  cfg.bmax[1] = in.bmax[1];
  cfg.bmax[2] = in.bmin[2] + static_cast<float>(tz + 1) * tileWorld + border;

  BuildContext ctx;
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  tris.reserve(list.size() * 3);
  areas.reserve(list.size());
  // Unwalkable triangles are passed on too, since walls and ceilings must still fill voxels to
  // block the agent. The copied indices keep pointing into the full vertex array, and tris and
  // areas must stay in step.
  for (int t : list) {
    tris.insert(tris.end(), in.tris + t * 3, in.tris + t * 3 + 3);
    areas.push_back(in.areas[static_cast<size_t>(t)]);
  }
  if (!rcRasterizeTriangles(&ctx, in.verts, in.vertCount, tris.data(), areas.data(), static_cast<int>(areas.size()),
                            *solid, cfg.walkableClimb))
    return false;
  // This filter has to run before the other two: it makes low steps walkable, and the later ones
  // may take that away again at ledges and under low ceilings.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;

  std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(rcAllocHeightfieldLayerSet());
  if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset)) return false;

  const int count = std::min(lset->nlayers, kMaxLayersPerTile);
  if (lset->nlayers > kMaxLayersPerTile)
    LogWarning("navmesh build: tile ({}, {}) has {} floors; only {} kept", tx, tz, lset->nlayers, kMaxLayersPerTile);
  for (int i = 0; i < count; ++i) {
    const rcHeightfieldLayer& layer = lset->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // Detour's tile y is the z axis here.
    header.ty = tz;
    header.tlayer = i;
    std::copy(layer.bmin, layer.bmin + 3, header.bmin);
    std::copy(layer.bmax, layer.bmax + 3, header.bmax);
    // Undoes the half-cell shift that BuildNavMeshData gives the grid. With cellHeight 0.1 a floor
    // at 0 lies in the voxel from -0.05 to 0.05, Recast puts the surface at 0.05, and this brings
    // it back to 0.
    header.bmin[1] -= 0.5f * cfg.ch;
    header.bmax[1] -= 0.5f * cfg.ch;
    // Recast has cut the border off again, so width and height equal tileSize; its limit of 255 is
    // what makes them fit in a byte.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
      return false;
    out.emplace_back(data, data + size);
    dtFree(data);
  }
  return true;
}

}  // namespace

std::uint64_t GeometryHash(const std::vector<Vec3>& vertices, const std::vector<int>& indices) {
  // Eight bytes a step (a byte-wise hash cost ~1 ns a byte on a level's few hundred kB).
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  auto word = [&h](std::uint64_t w) {
    h = (h ^ (w * 0xBF58476D1CE4E5B9ull)) * 0x94D049BB133111EBull;
    h ^= h >> 31;
  };
  auto mix = [&word](const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; p += 8, size -= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      word(w);
    }
    // Fewer than 8 bytes are left, so one byte is free to hold their count. A single Vec3 of 12
    // bytes gives one full word and then a tail of 4.
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, size);
    word(tail ^ (static_cast<std::uint64_t>(size) << 56));
  };
  // The counts go in first, so the split between the two lists shapes the hash as well.
  word(vertices.size());
  word(indices.size());
  if (!vertices.empty()) mix(vertices.data(), vertices.size() * sizeof(Vec3));
  if (!indices.empty()) mix(indices.data(), indices.size() * sizeof(int));
  return h;
}

// Checks the input, sorts triangles into tiles, builds the tiles on several threads and joins
// their layers into `out`. A failed check or tile leaves `out` untouched; when no layer results it
// has already been overwritten. `error` is written only on failure.
bool BuildNavMeshData(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                      const NavMeshBuildSettings& settings, NavMeshData& out, std::string& error) {
  if (std::string why = settings.Validate(); !why.empty()) {
    error = "settings: " + why;
    return false;
  }
  if (indices.empty() || indices.size() % 3 != 0) {
    error = indices.empty() ? "no triangles" : "index count is not a multiple of 3";
    return false;
  }
  // Recast reads through raw pointers, so a bad index must stop here. Passing this also proves
  // there is at least one vertex, which &vertices[0] below needs.
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size()) {
      error = "triangle index " + std::to_string(i) + " is out of range";
      return false;
    }

  Input in;
  static_assert(sizeof(Vec3) == sizeof(float) * 3);
  in.verts = &vertices[0].x;
  in.vertCount = static_cast<int>(vertices.size());
  in.tris = indices.data();
  rcCalcBounds(in.verts, in.vertCount, in.bmin, in.bmax);
  // Recast puts a flat surface on top of the voxel it lies in, up to a whole cell too high. With
  // the grid set so that heights on whole cells fall mid-voxel, and the layers lowered by half a
  // cell afterwards, floors at round heights come out exact and others within half a cell.
  in.bmin[1] = std::floor(in.bmin[1] / settings.cellHeight) * settings.cellHeight - 0.5f * settings.cellHeight;
  in.areas = MarkWalkable(vertices, indices, settings.agentMaxSlope);

  const rcConfig cfg = TileConfig(settings);
  int gridW = 0, gridH = 0;
  rcCalcGridSize(in.bmin, in.bmax, cfg.cs, &gridW, &gridH);
  // A level with no extent along x or z (a single wall) still gets one column of tiles.
  const int tilesX = std::max(1, (gridW + cfg.tileSize - 1) / cfg.tileSize);
  // Rounded up: 100 cells at 48 per tile give (100 + 47) / 48 = 3 tiles.
  const int tilesZ = std::max(1, (gridH + cfg.tileSize - 1) / cfg.tileSize);
  // Multiplied as long long, because the int product could overflow before the test; past it,
  // tilesX * tilesZ fits in an int.
  if (static_cast<long long>(tilesX) * tilesZ > (1 << 20)) {
    error = "the level is too large for this cellSize and tileSize";
    return false;
  }

  // Each triangle goes to every tile its footprint (plus the border) touches.
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  in.tileTris.assign(static_cast<size_t>(tilesX * tilesZ), {});
  for (size_t t = 0; t < indices.size() / 3; ++t) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const Vec3& p = vertices[static_cast<size_t>(indices[t * 3 + static_cast<size_t>(k)])];
      lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
      lo[1] = std::min(lo[1], p.z), hi[1] = std::max(hi[1], p.z);
    }
    auto cell = [&](float v, float origin, int count) {
      return std::clamp(static_cast<int>(std::floor((v - origin) / tileWorld)), 0, count - 1);
    };
    // With 9.6 m tiles and a 1.2 m border, a triangle from 9.0 to 9.5 m reaches from 7.8 to 10.7
    // and so goes to tiles 0 and 1.
    const int x0 = cell(lo[0] - border, in.bmin[0], tilesX), x1 = cell(hi[0] + border, in.bmin[0], tilesX);
    const int z0 = cell(lo[1] - border, in.bmin[2], tilesZ), z1 = cell(hi[1] + border, in.bmin[2], tilesZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) in.tileTris[static_cast<size_t>(z * tilesX + x)].push_back(static_cast<int>(t));
  }

  // Tiles are independent: build them on every core, then keep a fixed order for stable bakes.
  const int tileCount = tilesX * tilesZ;
  std::vector<std::vector<std::vector<unsigned char>>> perTile(static_cast<size_t>(tileCount));
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  auto worker = [&] {
    TileCompressor comp;
    // The atomic counter gives each tile to one worker, which writes only that tile's slot of
    // perTile. After a failure no new tile is begun; those under way finish.
    for (int i = next++; i < tileCount && !failed; i = next++)
      if (!BuildTile(in, cfg, i % tilesX, i / tilesX, tilesX, comp, perTile[static_cast<size_t>(i)])) failed = true;
  };
  // hardware_concurrency may return 0, which the clamp makes 1. The calling thread works too, so 3
  // tiles on 16 cores start 2 extra threads.
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(8, tileCount));
  std::vector<std::thread> pool;
  for (int i = 1; i < threads; ++i) pool.emplace_back(worker);
  worker();
  // The workers use locals by reference, so they must all end before `failed` and perTile are read
  // or the function returns.
  for (auto& t : pool) t.join();
  if (failed) {
    error = "Recast failed to build a tile (see the log)";
    return false;
  }

  out = NavMeshData{};
  std::copy(in.bmin, in.bmin + 3, out.origin);
  out.cellSize = cfg.cs;
  out.cellHeight = cfg.ch;
  out.tileSize = cfg.tileSize;
  out.tilesX = tilesX;
  out.tilesZ = tilesZ;
  out.walkableHeight = settings.agentHeight;
  out.walkableRadius = settings.agentRadius;
  out.walkableClimb = settings.agentMaxClimb;
  out.settingsHash = settings.Hash();
  out.geometryHash = GeometryHash(vertices, indices);
  for (auto& tile : perTile)
    for (auto& layer : tile) out.layers.push_back(std::move(layer));
  if (out.layers.empty()) {
    error = "no walkable surface (check agentMaxSlope, agentHeight and the geometry)";
    return false;
  }
  return true;
}

}  // namespace dw::nav_detail

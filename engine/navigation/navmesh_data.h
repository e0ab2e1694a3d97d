#pragma once
// Private: a built navmesh as the tile cache stores it - compressed layers per tile - plus what
// the runtime needs to rebuild tiles, and (from a bake) the navmesh tiles made from those layers,
// so a load adds them as they are. This is what a bake file holds.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/navmesh_settings.h"

namespace dw::nav_detail {

struct NavMeshData {
  float origin[3] = {0, 0, 0};  // world-space corner of tile (0, 0), lowest y of the geometry
  float cellSize = 0, cellHeight = 0;
  int tileSize = 0;             // cells per tile side
  int tilesX = 0, tilesZ = 0;
  float walkableHeight = 0, walkableRadius = 0, walkableClimb = 0;  // [m]
  std::uint64_t settingsHash = 0;
  std::uint64_t geometryHash = 0;
  std::vector<std::vector<unsigned char>> layers;  // one compressed tile-cache layer each, header included
  // Detour navmesh tiles built from `layers` (empty: build them when the navmesh is made). Obstacles
  // rebuild tiles from the layers, so both are kept.
  std::vector<std::vector<unsigned char>> navTiles;
};

// Hash of a triangle soup, to tell whether a bake belongs to this geometry (reads it in place).
std::uint64_t GeometryHash(const std::vector<Vec3>& vertices, const std::vector<int>& indices);

// Voxelises the soup into tile-cache layers. False with `error` set when nothing can be built
// (bad indices, no triangles, bad settings).
bool BuildNavMeshData(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                      const NavMeshBuildSettings& settings, NavMeshData& out, std::string& error);

// Builds the navmesh tiles of `data` (as a load without them would) into data.navTiles.
bool BuildNavTiles(NavMeshData& data, const NavMeshBuildSettings& settings, std::string& error);

enum class BakeRead : std::uint8_t { Ok, Missing, Damaged };
// Reads a bake file; Damaged with `error` naming what is wrong (magic, version, size, checksum).
BakeRead ReadBakeFile(const std::string& file, NavMeshData& out, std::string& error);
bool WriteBakeFile(const std::string& file, const NavMeshData& data, std::string& error);

}  // namespace dw::nav_detail

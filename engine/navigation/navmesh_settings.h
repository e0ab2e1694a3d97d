#pragma once
// How a navmesh is built: agent size, voxel resolution and tiling. Read from the scene's
// "navmesh" settings; every field is optional and falls back to the default below.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace dw {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;    // [m] walls are kept this far; door gaps need > 2x this
  float agentHeight = 2.0f;    // [m] clearance under ceilings
  float agentMaxClimb = 0.4f;  // [m] highest step walked up
  float agentMaxSlope = 45.0f; // [degrees] steepest walkable ramp
  float cellSize = 0.2f;       // [m] voxel size across; [Limit: > 0]
  float cellHeight = 0.1f;     // [m] voxel size up; [Limit: > 0]
  int tileSize = 48;           // [cells] per tile side; [Limit: 16..255]
  int maxAgents = 640;         // crowd capacity
  int maxObstacles = 256;      // obstacles on at the same time
  std::string bake;            // resource path of the bake ("Navmesh/Game" -> <content>/Navmesh/Game.bin); "" for none

  // "" when usable, else which field is wrong and why.
  [[nodiscard]] std::string Validate() const;
  // Changes whenever a value that shapes the mesh changes (not `bake`, not the capacities).
  [[nodiscard]] std::uint64_t Hash() const;
};

// Reads the "navmesh" object of a scene's settings. Bad or unknown fields are logged naming
// `source` and the field; the default stays for a bad field. A null `json` gives the defaults.
NavMeshBuildSettings ReadNavMeshSettings(const nlohmann::json& json, const std::string& source);
// The collider layers a navmesh is built from: "layers" (names) of the settings, else every layer.
// Unknown names are logged naming `source` and left out.
std::uint32_t ReadNavMeshLayers(const nlohmann::json& navmesh, const std::string& source);

}  // namespace dw

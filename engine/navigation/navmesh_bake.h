#pragma once
// Offline navmesh baking. A bake file holds the built tile-cache layers with a header (magic,
// version, settings hash, geometry hash, checksum); NavigationSystem loads it when it matches.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/navmesh_settings.h"

namespace dw {

// Builds a navmesh from world-space triangles (3 indices per triangle) and writes it to
// `outFile`. False (logged, naming the file) when nothing could be built or written.
bool BakeNavMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                 const NavMeshBuildSettings& settings, const std::string& outFile);

// Full file path of a bake resource path ("Navmesh/Game" -> <content root>/Navmesh/Game.bin).
[[nodiscard]] std::string NavMeshBakeFile(const std::string& resourcePath);

}  // namespace dw

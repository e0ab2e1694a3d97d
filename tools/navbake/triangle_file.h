#pragma once
// The navbake input: world-space triangles and the navmesh settings, as JSON:
//   {"vertices": [[x, y, z], ...], "triangles": [[a, b, c], ...], "navmesh": {"agentRadius": 0.4}}
// "navmesh" is optional and read like a scene's "navmesh" settings.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/navmesh_settings.h"

namespace dw::navbake {

struct TriangleFile {
  std::vector<Vec3> vertices;
  std::vector<int> indices;  // 3 per triangle
  NavMeshBuildSettings settings;
};

// False with `error` naming the file and the field when the file cannot be used.
bool ReadTriangleFile(const std::string& path, TriangleFile& out, std::string& error);

}  // namespace dw::navbake

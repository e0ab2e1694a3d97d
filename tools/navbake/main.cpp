// navbake <triangles.json> <out.bin>: bakes a navmesh from world-space triangles.
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/navigation/navmesh_bake.h"
#include "tools/navbake/triangle_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: navbake <triangles.json> <out.bin>\n");
    return 2;
  }
  dw::SetLogVerbose(true);
  dw::navbake::TriangleFile file;
  std::string error;
  if (!dw::navbake::ReadTriangleFile(argv[1], file, error)) {
    dw::LogError("navbake: {}", error);
    return 1;
  }
  return dw::BakeNavMesh(file.vertices, file.indices, file.settings, argv[2]) ? 0 : 1;
}

// navbake <triangles.json> <out.bin>: bakes a navmesh from world-space triangles.
#include <cstdio>
#include <string>

#include "engine/core/command_line.h"
#include "engine/core/log.h"
#include "engine/navigation/navmesh_bake.h"
#include "tools/navbake/triangle_file.h"

// Reads a triangle file and passes its vertices, indices and settings to the navmesh baker, which
// is given the output path. Reading must succeed before baking starts, so a rejected input is
// logged and ends the run with 1; a failed bake also returns 1.
int main(int argc, char** argv) {
  std::string in, out;
  CLI::App app{"Bakes a navmesh from world-space triangles.", "navbake"};
  dw::ConfigureCommandLine(app);
  app.add_option("triangles", in, "Triangle file (JSON: vertices, indices, settings)")->required();
  app.add_option("out", out, "Navmesh file to write")->required();
  if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) return *exit;
  dw::SetLogVerbose(true);
  dw::navbake::TriangleFile file;
  std::string error;
  if (!dw::navbake::ReadTriangleFile(in, file, error)) {
    dw::LogError("navbake: {}", error);
    return 1;
  }
  return dw::BakeNavMesh(file.vertices, file.indices, file.settings, out) ? 0 : 1;
}

// Generates the hotel and lobby levels with their props, meshes, materials and textures:
//   genhotel <content folder>
#include <cstdio>
#include <string>

#include "engine/core/command_line.h"
#include "tools/genhotel/generate.h"

// Parses one required folder argument, runs the generator and reports the counts, or the error
// with exit code 1.
int main(int argc, char** argv) {
  std::string content;
  CLI::App app{"Generates the hotel and lobby levels with their props, meshes, materials and textures.", "genhotel"};
  dw::ConfigureCommandLine(app);
  // Bound by reference: content is filled while parsing, so it must outlive app.
  app.add_option("content", content, "Content folder to write into")->required();
  // A set value is the exit code to return at once, before anything is generated.
  if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) return *exit;
  genhotel::GenerateStats stats;
  std::string error;
  if (!genhotel::Generate(content, &stats, &error)) {
    std::fprintf(stderr, "genhotel: %s\n", error.c_str());
    return 1;
  }
  std::printf("genhotel: %d templates (%d objects), %d meshes, %d materials, %d textures under %s\n", stats.templates,
              stats.objects, stats.meshes, stats.materials, stats.textures, content.c_str());
  return 0;
}

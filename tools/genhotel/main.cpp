// Generates the hotel and lobby levels with their props, meshes, materials and textures:
//   genhotel <content folder>
#include <cstdio>
#include <string>

#include "tools/genhotel/generate.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: genhotel <content folder>\n");
    return 2;
  }
  genhotel::GenerateStats stats;
  std::string error;
  if (!genhotel::Generate(argv[1], &stats, &error)) {
    std::fprintf(stderr, "genhotel: %s\n", error.c_str());
    return 1;
  }
  std::printf("genhotel: %d templates (%d objects), %d meshes, %d materials, %d textures under %s\n", stats.templates,
              stats.objects, stats.meshes, stats.materials, stats.textures, argv[1]);
  return 0;
}

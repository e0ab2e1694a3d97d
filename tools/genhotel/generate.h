#pragma once
// Writes the hotel level, the lobby level, their props, meshes, materials and textures under a
// content folder. The output depends on nothing but this code and the system font, so running
// it again reproduces the committed files byte for byte.
#include <string>

namespace genhotel {

struct GenerateStats {
  int templates = 0, meshes = 0, materials = 0, textures = 0, objects = 0;
};

// False with `error` naming what could not be written or built.
bool Generate(const std::string& contentDir, GenerateStats* stats, std::string* error);

}  // namespace genhotel

#pragma once
// The hotel's materials (the renderer's ".mat" JSON) and how big their textures are in the world.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace genhotel {

struct MaterialDef {
  std::string name;     // Materials/Hotel/<name>
  std::string texture;  // Textures/Hotel/<texture>; "" for a plain colour
  dw::Color color{1, 1, 1, 1};
  dw::Vec3 emissive{0, 0, 0};
  float specular = 0.2f;
  float tile = 0;       // metres per texture repeat on walls and floors; 0 stretches over a face
};

std::vector<MaterialDef> MaterialTable(const std::vector<int>& roomNumbers);
std::string MaterialPath(const std::string& name);
std::string MaterialJson(const MaterialDef& m);

}  // namespace genhotel

#pragma once
// Surface look of a mesh. Resource kind "material": a ".mat" file holding JSON
//   {"color": [r,g,b,a], "texture": "Textures/Wall", "tint": [r,g,b,a], "emissive": [r,g,b],
//    "transparent": false, "invisible": false, "specular": 0.2}
// every key optional. ".mat" rather than ".json" because a skin keeps its material and its
// template under one resource path.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace dw {

class Material {
 public:
  static constexpr const char* kResourceKind = "material";

  Color color;                             // base colour; multiplies the texture
  Color tint;                              // second multiplier (skins recolour with it)
  std::shared_ptr<const Texture> texture;  // nullptr: plain colour
  Vec3 emissive{0, 0, 0};                  // added after lighting and before fog [0..1+]
  float specular = 0.2f;                   // Blinn-Phong highlight strength [0..1]
  bool transparent = false;                // alpha blended, drawn after opaque geometry
  bool invisible = false;                  // draws nothing (a hidden head)
  std::string name;                        // resource path or a name given in code

  // Final colour factor: color * tint.
  [[nodiscard]] Color Albedo() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

  // Reads material JSON. Textures are loaded through Resources. Returns nullptr and sets
  // `error` to "<label>: field 'x': what is wrong" on bad data.
  static std::shared_ptr<Material> FromJson(const nlohmann::json& j, const std::string& label, std::string* error);
  static std::shared_ptr<Material> LoadFile(const std::string& file, const std::string& resourcePath, std::string* error);
  // A plain coloured material made in code.
  static std::shared_ptr<Material> Solid(Color color, std::string name = "");
};

}  // namespace dw

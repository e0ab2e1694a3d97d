#pragma once
// Ambient light and fog of a scene, read once from the scene's Settings()["environment"]:
//   {"ambientColor": [r,g,b], "fog": true, "fogMode": "linear" | "exponential" | "exponentialSquared",
//    "fogColor": [r,g,b], "fogDensity": 0.06, "fogStart": 2, "fogEnd": 30}
// every key optional; a bad value is logged (scene and key named) and its default kept.
// Game code may change the values at run time through scene.System<RenderEnvironment>().
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/scene_system.h"

namespace dw {

enum class FogMode : std::uint8_t { Linear, Exponential, ExponentialSquared };

struct EnvironmentSettings {
  Color ambientColor{0.06f, 0.06f, 0.08f, 1};  // a dark night: geometry is barely visible unlit
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.02f, 0.02f, 0.03f, 1};
  float fogDensity = 0.05f;  // per metre (exponential modes)
  float fogStart = 0;        // metres (linear)
  float fogEnd = 50;         // metres (linear)

  // Reads the "environment" object; appends "environment.<key>: what is wrong" to `errors`.
  static EnvironmentSettings FromJson(const nlohmann::json& j, std::vector<std::string>* errors);
  // Fraction of fog at `distance` metres: 0 none, 1 only fog.
  [[nodiscard]] float FogAmount(float distance) const;
};

class RenderEnvironment : public SceneSystem {
 public:
  explicit RenderEnvironment(Scene& scene);
  EnvironmentSettings settings;
};

}  // namespace dw

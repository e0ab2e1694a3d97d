/*
 * Reads a light's type from its data name and registers the fields of Light under the names used
 * in data.
 */
#include "engine/render/light.h"

#include "engine/reflect/registry.h"

namespace dw {

// Returns an empty string on success, else the message; `out` is written only on a match. Matching
// is exact, so "Point" is refused.
std::string FieldCodec<LightType>::Read(const nlohmann::json& j, LightType& out, FieldContext&) {
  if (!j.is_string()) return codec_detail::Expected("\"directional\", \"point\" or \"spot\"", j);
  const std::string s = j.get<std::string>();
  if (s == "directional") out = LightType::Directional;
  else if (s == "point") out = LightType::Point;
  else if (s == "spot") out = LightType::Spot;
  else return "unknown light type \"" + s + "\" (directional, point, spot)";
  return {};
}

void RegisterLight() {
  ComponentRegistry::Get()
      .Register<Light>("Light")
      .Field("lightType", &Light::type)  // "type" names the component itself in data
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle);
}

}  // namespace dw

#pragma once
// A light. Each drawn object is lit by up to two directional lights and the nearest point and
// spot lights whose range reaches it, eight lights in all.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/reflect/field_codec.h"

namespace dw {

// Data names: "directional", "point", "spot".
enum class LightType : std::uint8_t { Directional, Point, Spot };

class Light : public Component {
 public:
  static constexpr int kMaxPerObject = 8;
  static constexpr int kMaxDirectional = 2;

  LightType type = LightType::Point;
  Color color;            // linear multiplier
  float intensity = 1;    // [>= 0]
  float range = 10;       // metres, point and spot: light reaches zero at this distance
  float spotAngle = 30;   // full cone angle, degrees (spot) [1..179]
  // Directional and spot lights shine along the object's +Z.
};

void RegisterLight();

template <>
struct FieldCodec<LightType> {
  static const char* Label() { return "light type"; }
  static std::string Read(const nlohmann::json& j, LightType& out, FieldContext&);
};

}  // namespace dw

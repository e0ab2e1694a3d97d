#pragma once
// Named layers (0..31) and masks built from names.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace dw {

class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Mask with the bit of every named layer; unknown names add nothing.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr std::uint32_t kAll = 0xFFFFFFFFu;
  // Layer 2 ("Ignore Raycast") is left out of the default ray-cast mask.
  static constexpr std::uint32_t kDefaultRaycast = ~(1u << 2);
};

}  // namespace dw

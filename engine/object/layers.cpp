/*
 * Maps layer names to numbers and back through one fixed table, in which a name's position is its
 * layer number. GetMask looks each name up with NameToLayer: "Player" (8) and "Items" (11) give
 * 0x900.
 */
#include "engine/object/layers.h"

#include <array>

namespace dw {
namespace {
// The fixed layer table of the game's content.
constexpr std::array<std::string_view, Layers::kCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Player", "Skins", "Bots", "Items", "Triggers", "Pets", "Wagons", "Camera",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return std::string(kNames[layer]);
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (auto n : names) {
    const int l = NameToLayer(n);
    // Shifting an unsigned 1 lets layer 31 set the top bit; -1 must not reach the shift.
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

}  // namespace dw

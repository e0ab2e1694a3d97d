#pragma once
namespace duskwell {
// Registers the skin shop window, its tiles, the preview camera's marker and the shop areas.
void RegisterShopComponents();
}  // namespace duskwell

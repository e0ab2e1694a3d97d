#pragma once
namespace duskwell {
// Registers the item kinds, the belt and the backpack window with their fields and operations.
void RegisterItemComponents();
}  // namespace duskwell

#pragma once
namespace duskwell {
// Registers every game component with the engine's component registry.
void RegisterGameComponents();
}  // namespace duskwell

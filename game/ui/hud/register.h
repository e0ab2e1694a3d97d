#pragma once
namespace duskwell {
// Registers the HUD counters, the hint button and action, and the small scene components.
void RegisterHudComponents();
}  // namespace duskwell

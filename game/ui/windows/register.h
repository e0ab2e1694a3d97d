#pragma once
namespace duskwell {
// Registers the settings, life-loss, win and game-over windows and the two screen effects.
void RegisterWindowComponents();
}  // namespace duskwell

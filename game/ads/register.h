#pragma once
namespace duskwell {
// Registers the ad orchestrator and provider, the overlay timers, the reward granter and the
// reward and need windows.
void RegisterAdComponents();
}  // namespace duskwell

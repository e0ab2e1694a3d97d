#pragma once
namespace duskwell {
// Registers the ad orchestrator and provider, the overlay timers, the reward granter and the
// reward, need, gift and received-item windows.
void RegisterAdComponents();
}  // namespace duskwell

#pragma once
namespace duskwell {
// Registers the ad orchestrator, its overlay timers, the provider base and the reward granter.
void RegisterAdComponents();
}  // namespace duskwell

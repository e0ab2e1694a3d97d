#pragma once
namespace duskwell {
// Registers the player's components (controller, camera rig, skin, statistics, controls layer,
// companions) and the message components, with their data fields and button operations.
void RegisterPlayerComponents();
}  // namespace duskwell

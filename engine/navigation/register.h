#pragma once
namespace dw {
// Registers NavMeshAgent and NavMeshObstacle with their data fields.
void RegisterNavigationComponents();
}  // namespace dw

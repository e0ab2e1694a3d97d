#pragma once
namespace duskwell {
// Registers the task, level start-up and level-range components.
void RegisterFlowComponents();
}  // namespace duskwell

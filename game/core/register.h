#pragma once
namespace duskwell {
// Registers the start-up, event bus and template pool components.
void RegisterCoreComponents();
}  // namespace duskwell

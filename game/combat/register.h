#pragma once
namespace duskwell {
// Registers the shooting panel, the automatic-fire window, floating texts, hit effects, practice
// targets and the hit relay, and hands the item layer its way to the shooting panel.
void RegisterCombatComponents();
}  // namespace duskwell

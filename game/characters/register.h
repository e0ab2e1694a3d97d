#pragma once
namespace duskwell {
// Registers the character base, the murderer, the hit relay, the animation starters, the
// character sounds and the point markers with their data fields.
void RegisterCharacterComponents();
// The zombie, the police officer, their spawner, call zones and dead zones.
void RegisterEnemyComponents();
}  // namespace duskwell

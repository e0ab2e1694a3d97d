#pragma once
namespace duskwell {
// Registers the hotel mode's components: selection list, difficulty screen, murderer look and
// tuning, night and win zones, lobby and level helpers.
void RegisterHotelComponents();
}  // namespace duskwell
